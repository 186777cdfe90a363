// Block pictures, 64 x 64. Earth tiles are rendered per pixel from signed distances to their
// exposed edges; every edge follows a profile that repeats every 64 pixels and the texture
// tiles too, so any two tiles that the level compiler puts side by side join without a seam.
// Slopes put their surface on the collision diagonal.

#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

const std::vector<std::string> sources = {"Blocks.cpp", "Pictures.h"};
const std::string family = "blocks";

constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;

struct Material {
    Colour base, dark, light;  // texture range
    Colour turf, turfTip;      // the living (or dead) top
    Colour rim;                // the cut edge of a wall
    double stoniness;
    std::uint32_t seed;
};

const Material ground{rgb(88, 62, 44), rgb(48, 33, 25), rgb(124, 92, 64), rgb(104, 96, 52), rgb(150, 138, 78),
                      rgb(40, 28, 22), 0.5, 11};
const Material rocky{rgb(94, 84, 74), rgb(52, 46, 42), rgb(132, 120, 104), rgb(78, 88, 56), rgb(116, 128, 80),
                     rgb(38, 34, 32), 0.9, 23};
const Material backEarth{rgb(54, 42, 36), rgb(30, 23, 20), rgb(76, 60, 48), rgb(66, 62, 40), rgb(92, 86, 56),
                         rgb(24, 18, 16), 0.6, 37};

// Edge profiles, in pixels from the tile's own edge; each repeats every 64 pixels.
double topProfile(double x) { return 2.0 + 0.8 * std::sin(tau * x / 64 * 2 + 1) + 0.4 * std::sin(tau * x / 64 * 5); }
double leftProfile(double y) { return 4.0 + 1.4 * std::sin(tau * y / 64 * 2) + 0.8 * std::sin(tau * y / 64 * 3 + 2); }
double rightProfile(double y) { return 4.0 + 1.4 * std::sin(tau * y / 64 * 2 + 2.5) + 0.8 * std::sin(tau * y / 64 * 3 + 0.7); }
double bottomProfile(double x) { return 10.0 + 1.5 * std::sin(tau * x / 64 * 2 + 0.3) + 0.8 * std::sin(tau * x / 64 * 4 + 1.9); }

double smoothMin(double a, double b, double k)
{
    const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return b + (a - b) * h - k * h * (1 - h);
}

double smoothMax(double a, double b, double k) { return -smoothMin(-a, -b, k); }

struct EarthTile {
    const Material* material = &ground;
    bool top = false, left = false, right = false, bottom = false;
    bool notchTopLeft = false, notchTopRight = false, notchBottomLeft = false, notchBottomRight = false;
    int slope = 0;  // +1 solid lower right ('['), -1 solid lower left (']')
    double corner = 6;  // rounding of outer corners
};

// Signed distance into the material (positive inside), and whether the nearest edge is a
// top or slope surface (which grows turf).
struct Distance {
    double d;
    bool surface;
};

Distance distanceInto(const EarthTile& t, double x, double y)
{
    double d = 1e9;
    double surfaceD = 1e9;
    auto add = [&](double e, bool surface) {
        d = d > 1e8 ? e : smoothMin(d, e, t.corner);
        if (surface)
            surfaceD = std::min(surfaceD, e);
    };
    if (t.top)
        add(y - topProfile(x), true);
    if (t.slope > 0)
        add((y - (64 - x) - topProfile(x)) * 0.7071, true);
    if (t.slope < 0)
        add((y - x - topProfile(x)) * 0.7071, true);
    if (t.left)
        add(x - leftProfile(y), false);
    if (t.right)
        add(64 - rightProfile(y) - x, false);
    if (t.bottom)
        add(64 - bottomProfile(x) - y, false);
    // Inner corners: the material is missing only where the neighbours' edges both cut in.
    if (t.notchTopLeft)
        add(smoothMax(x - leftProfile(y), y - topProfile(x), 3), true);
    if (t.notchTopRight)
        add(smoothMax(64 - rightProfile(y) - x, y - topProfile(x), 3), true);
    if (t.notchBottomLeft)
        add(smoothMax(x - leftProfile(y), 64 - bottomProfile(x) - y, 3), false);
    if (t.notchBottomRight)
        add(smoothMax(64 - rightProfile(y) - x, 64 - bottomProfile(x) - y, 3), false);
    if (d > 1e8)
        d = 100;
    return {d, surfaceD < 1e8 && surfaceD <= d + 0.01};
}

// The earth's texture. Near the tile's edges it is the same in every picture of a material
// and repeats every 64 pixels, so any two tiles meet without a seam; further in, each picture
// has its own variation, so a wall of identical blocks does not look stamped.
Colour texture(const Material& m, double x, double y, unsigned variant)
{
    const double edge = std::min({x, 64 - x, y, 64 - y});
    const double own = std::clamp((edge - 3) / 10, 0.0, 1.0);
    const double shared = fbm(x / 16, y / 16, m.seed, 4, 4, 4);
    const double mine = fbm(x / 16, y / 16, m.seed + 977 * variant, 4, 4, 4);
    const double n = shared + (mine - shared) * own * own * (3 - 2 * own);
    const double grain = lattice(static_cast<int>(x), static_cast<int>(y), m.seed + 5);
    const double strata = 0.5 + 0.5 * std::sin(tau * y / 32 + 2 * fbm(x / 32, y / 32, m.seed + 9, 2, 2, 2));
    const double t = 0.5 + (n * 0.75 + strata * 0.12 + grain * 0.13 - 0.5) * 0.9;
    Colour c = t < 0.5 ? mix(m.dark, m.base, std::pow(std::max(0.0, t) * 2, 0.8)) : mix(m.base, m.light, (t - 0.5) * 2 * 0.7);
    // Grit: small round stones on a jittered grid of 8-pixel cells, the same near the edges.
    const int cx = static_cast<int>(std::floor(x / 8)), cy = static_cast<int>(std::floor(y / 8));
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = wrapIndex(cx + i, 8), gy = wrapIndex(cy + j, 8);
            const bool nearEdge = gx == 0 || gx == 7 || gy == 0 || gy == 7;
            const std::uint32_t seed = m.seed + 31 + (nearEdge ? 0 : 1553 * variant);
            if (lattice(gx, gy, seed + 3) > 0.3 + 0.25 * (1 - m.stoniness))
                continue;
            const double px = (cx + i) * 8 + 1.5 + 5 * lattice(gx, gy, seed);
            const double py = (cy + j) * 8 + 1.5 + 5 * lattice(gx, gy, seed + 1);
            const double r = 0.8 + 1.6 * lattice(gx, gy, seed + 2);
            const double d = std::hypot(x - px, y - py);
            if (d < r) {
                const double lit = std::clamp(((px - x) + (py - y)) / r * 0.5 + 0.5, 0.0, 1.0);
                c = mix(mix(m.base, m.light, 0.55), m.dark, (1 - lit) * 0.6 + (d / r > 0.75 ? 0.3 : 0.0));
            }
        }
    return c;
}

void paintEarth(Canvas& canvas, const EarthTile& t, unsigned variant)
{
    unsigned char* data = canvas.data();
    const Material& m = *t.material;
    for (int py = 0; py < 64; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * canvas.stride());
        for (int px = 0; px < 64; ++px) {
            // 3 x 3 samples for smooth edges.
            double coverage = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    const Distance s = distanceInto(t, px + (sx + 0.5) / 3, py + (sy + 0.5) / 3);
                    coverage += std::clamp(s.d + 0.5, 0.0, 1.0);
                }
            coverage /= 9;
            if (coverage <= 0) {
                row[px] = 0;
                continue;
            }
            const double x = px + 0.5, y = py + 0.5;
            const Distance dist = distanceInto(t, x, y);
            Colour c = texture(m, x, y, variant);
            if (dist.surface) {
                // Turf: a mat of dead grass over a dark band of roots.
                const double w = 5.5 + 1.5 * valueNoise(x / 5, y / 5, m.seed + 3, 13, 13);
                if (dist.d < w) {
                    const double k = dist.d / w;
                    c = mix(m.turfTip, m.turf, std::min(1.0, k * 1.6));
                    if (lattice(px, py, m.seed + 44) > 0.8)
                        c = darker(c, 0.25);
                } else if (dist.d < w + 3) {
                    c = mix(darker(m.rim, 0.1), c, (dist.d - w) / 3);
                }
            } else if (dist.d < 4) {
                c = mix(m.rim, c, std::pow(dist.d / 4, 0.7));
            }
            const double a = coverage;
            const auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
            row[px] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) |
                      channel(c.b);
        }
    }
    canvas.dirty();
}

// Blades of dead grass along the surface. Blades near the tile's ends are the same in every
// variant, so neighbouring tops meet.
void grassAlong(cairo_t* cr, const Material& m, const std::function<Pt(double)>& surface, double from, double to,
                unsigned seed)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 26; ++i) {
            const bool atEnd = i < 4 || i >= 22;
            Dice dice(atEnd ? 1000 + i : seed * 131 + i);
            const double u = (i + dice.uniform(0.1, 0.9)) / 26.0;
            const double s = from + (to - from) * u;
            const Pt root = surface(s) + Pt{0, 1.5};
            const double lean = dice.uniform(-0.8, 0.8);
            const double len = dice.uniform(2.5, 6.0);
            const Pt tip = root + Pt{lean * len, -len};
            const Colour c = pass == 0 ? darker(m.turf, 0.45) : mix(m.turf, m.turfTip, dice.uniform(0.3, 1.0));
            setColour(cr, c);
            cairo_set_line_width(cr, pass == 0 ? 1.6 : 0.9);
            cairo_move_to(cr, root.x, root.y);
            cairo_curve_to(cr, root.x, root.y - len * 0.4, tip.x - lean, tip.y + len * 0.3, tip.x, tip.y);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Roots hanging from a ceiling edge.
void hangingRoots(cairo_t* cr, const Material& m, double from, double to, unsigned seed, int count)
{
    Dice dice(seed);
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        const double x = from + (to - from) * (i + dice.uniform(0.2, 0.8)) / count;
        const double y0 = 64 - bottomProfile(x) - 2;
        const double len = dice.uniform(4, 12);
        double px = x, py = y0;
        const double w0 = dice.uniform(1.2, 2.2);
        for (int seg = 0; seg < 4; ++seg) {
            const double nx = px + dice.uniform(-1.8, 1.8), ny = py + len / 4;
            setColour(cr, darker(m.rim, -0.6));
            cairo_set_line_width(cr, w0 * (1 - seg * 0.22) + 0.8);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, nx, std::min(63.5, ny));
            cairo_stroke(cr);
            setColour(cr, mix(m.base, m.light, 0.3));
            cairo_set_line_width(cr, w0 * (1 - seg * 0.22));
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, nx, std::min(63.5, ny));
            cairo_stroke(cr);
            px = nx;
            py = ny;
            if (py > 63)
                break;
        }
    }
    cairo_restore(cr);
}

void stone(cairo_t* cr, Pt c, double r, unsigned seed, Colour colour)
{
    Dice dice(seed);
    std::vector<Pt> rim;
    for (int i = 0; i < 7; ++i) {
        const double a = tau * i / 7 + dice.uniform(-0.2, 0.2);
        const double rr = r * dice.uniform(0.75, 1.1);
        rim.push_back(c + Pt{std::cos(a) * rr, std::sin(a) * rr * 0.75});
    }
    Look look;
    look.fill = colour;
    look.rim = 0.9;
    look.shadow = 0.45;
    look.highlight = 0.3;
    inked(cr, [&] { pathBlob(cr, rim); }, look);
}

void bone(cairo_t* cr, Pt a, Pt b, double r)
{
    const Colour boneColour = rgb(214, 204, 178);
    Look look;
    look.fill = boneColour;
    look.rim = 0.8;
    limb(cr, a, b, r * 0.7, r * 0.7, look);
    for (Pt end : {a, b}) {
        const Pt d = (b - a) * (1.0 / length(b - a));
        const Pt n{-d.y, d.x};
        inked(cr, [&] { pathEllipse(cr, end + n * (r * 0.55), r * 0.75, r * 0.75); }, look);
        inked(cr, [&] { pathEllipse(cr, end - n * (r * 0.55), r * 0.75, r * 0.75); }, look);
    }
}

void skull(cairo_t* cr, Pt c, double s, double tilt)
{
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, s, s);
    Look look;
    look.fill = rgb(220, 210, 184);
    look.rim = 0.5;
    inked(cr, [&] { pathBlob(cr, {{-5, -1}, {-4, -5}, {0, -6.5}, {4, -5}, {5, -1}, {3.5, 2}, {2.5, 4.5}, {-2.5, 4.5}, {-3.5, 2}}); },
          look);
    setColour(cr, rgb(30, 20, 18));
    cairo_new_path(cr);
    pathEllipse(cr, {-2, -0.5}, 1.5, 1.7);
    pathEllipse(cr, {2, -0.5}, 1.5, 1.7);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, -0.7, 2.8);
    cairo_line_to(cr, 0.7, 2.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.5);
    for (double x = -1.5; x <= 1.6; x += 1.0) {
        cairo_move_to(cr, x, 3.4);
        cairo_line_to(cr, x, 4.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

enum class Feature { none, pebbles, bigStone, roots, bones, skullFeature, worm, debris };

void interiorFeature(cairo_t* cr, const Material& m, Feature f, unsigned seed)
{
    Dice dice(seed);
    switch (f) {
    case Feature::none:
        break;
    case Feature::pebbles:
        for (int i = 0; i < 4; ++i)
            stone(cr, {dice.uniform(12, 52), dice.uniform(14, 52)}, dice.uniform(2, 3.5), seed + i, mix(m.light, rgb(120, 120, 120), 0.4));
        break;
    case Feature::bigStone:
        stone(cr, {dice.uniform(26, 38), dice.uniform(26, 40)}, 9, seed, mix(m.light, rgb(118, 116, 112), 0.5));
        stone(cr, {dice.uniform(12, 20), dice.uniform(44, 52)}, 3, seed + 1, mix(m.light, rgb(118, 116, 112), 0.5));
        break;
    case Feature::roots: {
        cairo_save(cr);
        setColour(cr, darker(m.dark, 0.2));
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 3; ++i) {
            double x = dice.uniform(10, 54), y = 8;
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 5; ++k) {
                x += dice.uniform(-5, 5);
                y += 9;
                cairo_line_to(cr, std::clamp(x, 6.0, 58.0), std::min(y, 58.0));
            }
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        break;
    }
    case Feature::bones:
        bone(cr, {18, 40}, {34, 34}, 2.2);
        bone(cr, {38, 46}, {48, 28}, 1.8);
        break;
    case Feature::skullFeature:
        skull(cr, {32, 34}, 1.5, dice.uniform(-0.6, 0.6));
        bone(cr, {14, 50}, {26, 46}, 1.6);
        break;
    case Feature::worm: {
        cairo_save(cr);
        setColour(cr, rgb(150, 90, 88));
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, 20, 40);
        cairo_curve_to(cr, 26, 30, 32, 48, 40, 36);
        cairo_stroke(cr);
        cairo_restore(cr);
        stone(cr, {46, 20}, 4, seed, mix(m.light, rgb(118, 116, 112), 0.5));
        break;
    }
    case Feature::debris:
        bone(cr, {14, 22}, {24, 30}, 1.6);
        stone(cr, {40, 40}, 5, seed, mix(m.light, rgb(110, 108, 104), 0.5));
        skull(cr, {22, 48}, 1.0, 0.4);
        stone(cr, {50, 18}, 2.5, seed + 1, mix(m.light, rgb(110, 108, 104), 0.5));
        break;
    }
}

void earth(Canvas& canvas, const EarthTile& tile, Feature feature, unsigned seed, int roots = 0)
{
    paintEarth(canvas, tile, seed);
    cairo_t* cr = canvas.cr();
    const Material& m = *tile.material;
    if (feature != Feature::none) {
        cairo_save(cr);
        // Keep features away from the cut edges.
        cairo_rectangle(cr, tile.left ? 10 : 0, tile.top ? 12 : 0, 64 - (tile.left ? 10 : 0) - (tile.right ? 10 : 0),
                        64 - (tile.top ? 12 : 0) - (tile.bottom ? 14 : 0));
        cairo_clip(cr);
        interiorFeature(cr, m, feature, seed);
        cairo_restore(cr);
    }
    const double from = tile.left ? leftProfile(0) + 2 : -2, to = tile.right ? 64 - rightProfile(0) - 2 : 66;
    if (tile.top)
        grassAlong(cr, m, [](double x) { return Pt{x, topProfile(x)}; }, from, to, seed);
    if (tile.slope > 0)
        grassAlong(cr, m, [](double x) { return Pt{x, 64 - x + topProfile(x)}; }, 0, 64, seed);
    if (tile.slope < 0)
        grassAlong(cr, m, [](double x) { return Pt{x, x + topProfile(x)}; }, 0, 64, seed);
    if (tile.notchTopLeft)
        grassAlong(cr, m, [](double x) { return Pt{x, topProfile(x)}; }, -2, leftProfile(0) + 1, seed);
    if (tile.notchTopRight)
        grassAlong(cr, m, [](double x) { return Pt{x, topProfile(x)}; }, 64 - rightProfile(0) - 1, 66, seed);
    if (tile.bottom && roots > 0)
        hangingRoots(cr, m, tile.left ? 10 : 2, tile.right ? 54 : 62, seed, roots);
}

// Masonry: courses of dressed stone 16 pixels high, each stone 32 wide, offset every course.
struct Masonry {
    Colour stone, mortar;
    double contrast;
    std::uint32_t seed;
};

const Masonry castleStone{rgb(90, 86, 92), rgb(36, 32, 36), 1.0, 51};
const Masonry castleBack{rgb(56, 50, 56), rgb(24, 20, 24), 0.6, 53};

double masonryEdge(double y) { return 3 + 1.0 * std::sin(tau * y / 64 * 4); }

void paintMasonry(Canvas& canvas, const Masonry& m, bool leftEdge, bool rightEdge, unsigned seed)
{
    unsigned char* data = canvas.data();
    for (int py = 0; py < 64; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * canvas.stride());
        for (int px = 0; px < 64; ++px) {
            const double x = px + 0.5, y = py + 0.5;
            double coverage = 1;
            if (leftEdge)
                coverage = std::min(coverage, std::clamp(x - masonryEdge(y) + 0.5, 0.0, 1.0));
            if (rightEdge)
                coverage = std::min(coverage, std::clamp(64 - masonryEdge(y + 17) - x + 0.5, 0.0, 1.0));
            if (coverage <= 0) {
                row[px] = 0;
                continue;
            }
            const int course = static_cast<int>(y / 16);
            const double offset = course % 2 ? 16 : 0;
            const double bx = std::fmod(x + offset, 32.0), by = std::fmod(y, 16.0);
            const int stoneIndex = static_cast<int>((x + offset) / 32) % 2 + course * 2;
            const double edgeDistance = std::min({bx, 32 - bx, by, 16 - by});
            const double n = fbm(x / 8, y / 8, m.seed, 3, 8, 8);
            const double tint = lattice(stoneIndex, 0, m.seed + (seed % 3 == 0 ? 0 : 0)) * 0.25;
            Colour c = mix(darker(m.stone, 0.3 * m.contrast), lighter(m.stone, 0.18 * m.contrast), n * 0.8 + tint);
            // Soot and damp: patches of grime, and every stone darker towards its bottom.
            const double grime = fbm(x / 20, y / 20, m.seed + 4, 3, 4, 4);
            c = mix(c, rgb(40, 34, 30), std::clamp((grime - 0.45) * 1.6, 0.0, 0.55));
            c = darker(c, by / 16 * 0.18);
            if (edgeDistance < 1.3)
                c = m.mortar;
            else if (edgeDistance < 3.0) {
                // Bevel: lit on the top and left of each stone, dark below and right.
                const bool lit = (by < 3 && by < bx) || (bx < 3 && bx < by);
                c = lit ? lighter(c, 0.15 * m.contrast) : darker(c, 0.3 * m.contrast);
            }
            if (leftEdge && x - masonryEdge(y) < 3)
                c = darker(c, 0.4);
            if (rightEdge && 64 - masonryEdge(y + 17) - x < 3)
                c = darker(c, 0.4);
            const double a = coverage;
            const auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
            row[px] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    canvas.dirty();
}

void crack(cairo_t* cr, Pt from, unsigned seed, double length)
{
    Dice dice(seed);
    cairo_save(cr);
    setColour(cr, withAlpha(rgb(26, 24, 28), 0.85));
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, from.x, from.y);
    Pt p = from;
    for (int i = 0; i < 5; ++i) {
        p = p + Pt{dice.uniform(-4, 4), length / 5};
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void moss(cairo_t* cr, Pt c, double r, unsigned seed)
{
    Dice dice(seed);
    cairo_save(cr);
    for (int i = 0; i < 40; ++i) {
        const double a = dice.uniform(0, tau), rr = r * std::sqrt(dice.uniform());
        setColour(cr, withAlpha(mix(rgb(60, 78, 40), rgb(96, 110, 56), dice.uniform()), 0.8));
        cairo_new_path(cr);
        pathEllipse(cr, c + Pt{std::cos(a) * rr, std::sin(a) * rr * 0.6}, 1.2, 1.0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void masonry(Canvas& canvas, const Masonry& m, bool leftEdge, bool rightEdge, int variant)
{
    paintMasonry(canvas, m, leftEdge, rightEdge, variant);
    cairo_t* cr = canvas.cr();
    switch (variant) {
    case 1:
        crack(cr, {22, 4}, 5, 40);
        break;
    case 2:
        moss(cr, {40, 58}, 14, 6);
        moss(cr, {12, 60}, 8, 7);
        break;
    case 3:
        bloodSplat(cr, {30, 30}, 6, 8, withAlpha(rgb(110, 12, 10), 0.8));
        crack(cr, {44, 20}, 9, 26);
        break;
    default:
        break;
    }
}

// Battlement top: a capstone course the hero walks on, with a lip.
void roof(Canvas& canvas)
{
    paintMasonry(canvas, castleStone, false, false, 0);
    cairo_t* cr = canvas.cr();
    Look cap;
    cap.fill = rgb(84, 82, 92);
    cap.rim = 1.0;
    inked(cr, [&] { pathPolygon(cr, {{-2, 1}, {66, 1}, {66, 11}, {-2, 11}}); }, cap);
    setColour(cr, rgb(140, 138, 146));
    cairo_rectangle(cr, -2, 1, 68, 2);
    cairo_fill(cr);
    setColour(cr, rgb(30, 28, 34));
    for (double x : {0.0, 32.0}) {
        cairo_rectangle(cr, x - 0.5, 1, 1.2, 10);
        cairo_fill(cr);
    }
    setColour(cr, withAlpha(ink, 0.5));
    cairo_rectangle(cr, 0, 11, 64, 3);
    cairo_fill(cr);
}

// Windows are two blocks tall; `upper` is the arched half.
void window(Canvas& canvas, bool upper, int side)
{
    paintMasonry(canvas, castleStone, side < 0, side > 0, 0);
    cairo_t* cr = canvas.cr();
    const double cx = 32 + side * 6, w = 22;
    auto opening = [&] {
        if (upper) {
            cairo_move_to(cr, cx - w / 2, 64);
            cairo_line_to(cr, cx - w / 2, 30);
            cairo_arc(cr, cx, 30, w / 2, pi, 2 * pi);
            cairo_line_to(cr, cx + w / 2, 64);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, cx - w / 2, 0, w, 46);
        }
    };
    // Deep reveal, then the night with a faint red glow from inside.
    cairo_save(cr);
    cairo_new_path(cr);
    opening();
    setColour(cr, rgb(24, 20, 28));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, upper ? 20 : 0, 0, upper ? 64 : 46);
    cairo_pattern_add_color_stop_rgb(glow, 0, upper ? 0.08 : 0.22, 0.05, 0.08);
    cairo_pattern_add_color_stop_rgb(glow, 1, upper ? 0.22 : 0.35, 0.07, 0.06);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    cairo_clip(cr);
    // Iron bars.
    setColour(cr, rgb(20, 18, 20));
    cairo_set_line_width(cr, 2.2);
    for (double x = cx - w / 2 + 5.5; x < cx + w / 2; x += 5.5) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 64);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    if (!upper) {
        Look sill;
        sill.fill = rgb(128, 126, 132);
        sill.rim = 1;
        inked(cr, [&] { pathRoundedRect(cr, cx - w / 2 - 5, 45, w + 10, 6, 1); }, sill);
    }
}

// The gate: two blocks wide, four tall. Column -1 is the left half, +1 the right; row 0 the top.
void gate(Canvas& canvas, int column, int row)
{
    cairo_t* cr = canvas.cr();
    // The arch spans both halves: its centre is on the shared edge, 64 pixels below the top.
    const double ax = column < 0 ? 64 : 0;
    const double oy = -row * 64.0;
    paintMasonry(canvas, castleStone, false, false, 0);
    cairo_save(cr);
    cairo_translate(cr, 0, oy);
    auto opening = [&] {
        cairo_move_to(cr, ax - 52, 256);
        cairo_line_to(cr, ax - 52, 84);
        cairo_arc(cr, ax, 84, 52, pi, 2 * pi);
        cairo_line_to(cr, ax + 52, 256);
        cairo_close_path(cr);
    };
    // Voussoirs around the arch.
    cairo_new_path(cr);
    cairo_arc(cr, ax, 84, 62, pi, 2 * pi);
    cairo_arc_negative(cr, ax, 84, 52, 2 * pi, pi);
    cairo_close_path(cr);
    setColour(cr, rgb(92, 90, 98));
    cairo_fill_preserve(cr);
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int k = 1; k < 8; ++k) {
        const double a = pi + pi * k / 8;
        cairo_move_to(cr, ax + std::cos(a) * 52, 84 + std::sin(a) * 52);
        cairo_line_to(cr, ax + std::cos(a) * 62, 84 + std::sin(a) * 62);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    opening();
    setColour(cr, rgb(16, 12, 14));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The portcullis, half raised, its spikes over the threshold.
    setColour(cr, rgb(48, 44, 44));
    for (double x = ax - 48; x <= ax + 48; x += 12) {
        cairo_rectangle(cr, x - 1.8, 30, 3.6, 190);
        cairo_fill(cr);
        cairo_move_to(cr, x - 3, 220);
        cairo_line_to(cr, x, 230);
        cairo_line_to(cr, x + 3, 220);
        cairo_fill(cr);
    }
    for (double y = 60; y < 220; y += 24) {
        cairo_rectangle(cr, ax - 52, y - 1.8, 104, 3.6);
        cairo_fill(cr);
    }
    setColour(cr, withAlpha(rgb(120, 110, 100), 0.5));
    for (double x = ax - 48; x <= ax + 48; x += 12) {
        cairo_rectangle(cr, x - 1.8, 30, 1, 190);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void crate(Canvas& canvas, bool marked)
{
    cairo_t* cr = canvas.cr();
    const Colour wood = rgb(122, 84, 48);
    Look plank;
    plank.fill = wood;
    plank.rim = 1.4;
    inked(cr, [&] { pathRoundedRect(cr, 2, 2, 60, 60, 2); }, plank);
    setColour(cr, darker(wood, 0.45));
    cairo_set_line_width(cr, 1.2);
    for (double y : {17.0, 32.0, 47.0}) {
        cairo_move_to(cr, 8, y);
        cairo_line_to(cr, 56, y);
        cairo_stroke(cr);
    }
    Look frame;
    frame.fill = lighter(wood, 0.12);
    frame.rim = 1.2;
    inked(cr, [&] { pathPolygon(cr, {{2, 2}, {62, 2}, {62, 9}, {2, 9}}); }, frame);
    inked(cr, [&] { pathPolygon(cr, {{2, 55}, {62, 55}, {62, 62}, {2, 62}}); }, frame);
    inked(cr, [&] { pathPolygon(cr, {{2, 2}, {9, 2}, {9, 62}, {2, 62}}); }, frame);
    inked(cr, [&] { pathPolygon(cr, {{55, 2}, {62, 2}, {62, 62}, {55, 62}}); }, frame);
    inked(cr, [&] { pathPolygon(cr, {{9, 13}, {13, 9}, {55, 51}, {51, 55}}); }, frame);
    setColour(cr, rgb(170, 170, 176));
    for (Pt nail : {Pt{5.5, 5.5}, Pt{58.5, 5.5}, Pt{5.5, 58.5}, Pt{58.5, 58.5}}) {
        cairo_new_path(cr);
        pathEllipse(cr, nail, 1.1, 1.1);
        cairo_fill(cr);
    }
    if (marked) {
        // A stencilled skull: the supplies of the dark guild.
        cairo_save(cr);
        cairo_push_group(cr);
        skull(cr, {40, 24}, 1.6, 0.1);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.7);
        cairo_restore(cr);
        bloodSplat(cr, {20, 44}, 4, 12, withAlpha(rgb(100, 10, 8), 0.85));
    }
}

void barrel(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Colour wood = rgb(110, 72, 42);
    Look body;
    body.fill = wood;
    body.rim = 1.3;
    inked(cr, [&] { pathBlob(cr, {{18, 22}, {32, 19}, {46, 22}, {49, 42}, {46, 62}, {32, 63.5}, {18, 62}, {15, 42}}); }, body);
    setColour(cr, darker(wood, 0.4));
    cairo_set_line_width(cr, 0.9);
    for (double x : {24.0, 32.0, 40.0}) {
        cairo_move_to(cr, x, 20);
        cairo_curve_to(cr, x + (x - 32) * 0.25, 40, x + (x - 32) * 0.25, 44, x, 63);
        cairo_stroke(cr);
    }
    Look hoop;
    hoop.fill = rgb(70, 68, 70);
    hoop.rim = 0.9;
    for (double y : {27.0, 55.0})
        inked(cr, [&] { pathPolygon(cr, {{16.5, y - 2}, {47.5, y - 2}, {48, y + 2}, {16, y + 2}}); }, hoop);
    inked(cr, [&] { pathEllipse(cr, {32, 21}, 14, 3); }, rgb(132, 92, 58));
}

void chain(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // Links 16 pixels apart, so the chain continues through stacked blocks.
    for (int i = -1; i < 5; ++i) {
        const double y = i * 16 + 8;
        Look link;
        link.fill = rgb(96, 92, 90);
        link.rim = 1;
        cairo_save(cr);
        if (i % 2) {
            inked(cr, [&] { pathRoundedRect(cr, 29, y - 10, 6, 20, 3); }, link);
        } else {
            cairo_new_path(cr);
            pathRoundedRect(cr, 26, y - 10, 12, 20, 5);
            pathRoundedRect(cr, 29.5, y - 6.5, 5, 13, 2.5);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColour(cr, ink);
            cairo_set_line_width(cr, 2);
            cairo_stroke_preserve(cr);
            setColour(cr, link.fill);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void torch(Canvas& canvas, bool lit)
{
    cairo_t* cr = canvas.cr();
    if (lit) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(32, 22, 0, 32, 22, 32);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 0.7, 0.3, 0.45);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 0.5, 0.2, 0.0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
    }
    Look iron;
    iron.fill = rgb(60, 58, 60);
    iron.rim = 1;
    inked(cr, [&] { pathPolygon(cr, {{29, 46}, {35, 46}, {34, 52}, {30, 52}}); }, iron);
    inked(cr, [&] { pathRoundedRect(cr, 24, 50, 16, 4, 1); }, iron);
    Look wood;
    wood.fill = rgb(100, 66, 40);
    wood.rim = 1;
    inked(cr, [&] { pathPolygon(cr, {{28, 28}, {36, 28}, {34, 50}, {30, 50}}); }, wood);
    Look rag;
    rag.fill = lit ? rgb(60, 40, 30) : rgb(72, 64, 56);
    rag.rim = 1;
    inked(cr, [&] { pathRoundedRect(cr, 27, 24, 10, 8, 2); }, rag);
    if (lit) {
        const std::vector<Pt> flame = {{26, 26}, {28, 16}, {31, 6}, {33, 13}, {36, 9}, {38, 19}, {38, 26}};
        cairo_new_path(cr);
        pathBlob(cr, flame);
        cairo_pattern_t* fire = cairo_pattern_create_linear(0, 6, 0, 27);
        cairo_pattern_add_color_stop_rgb(fire, 0, 1.0, 0.85, 0.3);
        cairo_pattern_add_color_stop_rgb(fire, 0.6, 1.0, 0.45, 0.1);
        cairo_pattern_add_color_stop_rgb(fire, 1, 0.7, 0.15, 0.05);
        cairo_set_source(cr, fire);
        cairo_fill(cr);
        cairo_pattern_destroy(fire);
        setColour(cr, rgb(255, 246, 200));
        cairo_new_path(cr);
        pathEllipse(cr, {32, 21}, 2.5, 4);
        cairo_fill(cr);
    }
}

void campfire(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* halo = cairo_pattern_create_radial(32, 50, 0, 32, 50, 34);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 0.6, 0.2, 0.4);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 0.4, 0.1, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    for (int i = 0; i < 7; ++i) {
        const double a = pi + pi * i / 6;
        stone(cr, {32 + std::cos(a) * -24, 60 + std::sin(a) * 0.0 - (i % 2)}, 3.2, 70 + i, rgb(100, 98, 96));
    }
    Look log;
    log.fill = rgb(92, 60, 36);
    log.rim = 1.1;
    limb(cr, {16, 60}, {44, 50}, 3, 3, log);
    limb(cr, {48, 60}, {20, 50}, 3, 3, log);
    const std::vector<Pt> flame = {{20, 56}, {22, 42}, {27, 30}, {30, 38}, {33, 22}, {37, 36}, {41, 30}, {44, 44}, {44, 56}};
    cairo_new_path(cr);
    pathBlob(cr, flame);
    cairo_pattern_t* fire = cairo_pattern_create_linear(0, 22, 0, 58);
    cairo_pattern_add_color_stop_rgb(fire, 0, 1.0, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(fire, 0.5, 1.0, 0.5, 0.1);
    cairo_pattern_add_color_stop_rgb(fire, 1, 0.7, 0.12, 0.04);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    setColour(cr, rgb(255, 240, 190));
    cairo_new_path(cr);
    pathBlob(cr, {{28, 56}, {30, 44}, {33, 38}, {36, 46}, {37, 56}});
    cairo_fill(cr);
    // A spit with something roasting: the woods provide.
    setColour(cr, rgb(60, 44, 32));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 8, 30);
    cairo_line_to(cr, 58, 30);
    cairo_stroke(cr);
}

// Tufts of dead grass standing on the block below; variants add a skull, bones, a dead flower.
void deadGrass(Canvas& canvas, int variant)
{
    cairo_t* cr = canvas.cr();
    Dice dice(300 + variant);
    const Colour turf = ground.turf, tip = ground.turfTip;
    if (variant == 2)
        skull(cr, {22, 59}, 1.3, -0.3);
    if (variant == 3) {
        bone(cr, {30, 61}, {44, 58}, 1.6);
        bone(cr, {12, 61}, {20, 56}, 1.3);
    }
    const int tufts = variant == 4 ? 3 : 2;
    for (int t = 0; t < tufts; ++t) {
        const double cx = dice.uniform(10, 54);
        const int blades = dice.integer(7, 12);
        for (int i = 0; i < blades; ++i) {
            const double x = cx + dice.uniform(-6, 6);
            const double len = dice.uniform(6, variant == 1 ? 22 : 15);
            const double lean = dice.uniform(-0.7, 0.7);
            setColour(cr, darker(turf, 0.5));
            cairo_set_line_width(cr, 1.8);
            cairo_move_to(cr, x, 64);
            cairo_curve_to(cr, x, 64 - len * 0.5, x + lean * len * 0.5, 64 - len * 0.8, x + lean * len, 64 - len);
            cairo_stroke(cr);
            setColour(cr, mix(turf, tip, dice.uniform()));
            cairo_set_line_width(cr, 1.0);
            cairo_move_to(cr, x, 64);
            cairo_curve_to(cr, x, 64 - len * 0.5, x + lean * len * 0.5, 64 - len * 0.8, x + lean * len, 64 - len);
            cairo_stroke(cr);
        }
    }
    if (variant == 4) {
        // A wilted flower, the only colour in these woods.
        setColour(cr, rgb(70, 80, 40));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, 44, 64);
        cairo_curve_to(cr, 44, 50, 48, 44, 52, 46);
        cairo_stroke(cr);
        for (int p = 0; p < 5; ++p) {
            const double a = tau * p / 5;
            inked(cr, [&] { pathEllipse(cr, Pt{52 + std::cos(a) * 2.5, 47 + std::sin(a) * 2.5}, 2, 1.4, a * 57.3); },
                  rgb(140, 40, 50), 0.6);
        }
    }
}

void tent(Canvas& canvas, int part)
{
    // part 0: the one-block tent; 1 and 2: left and right halves of the big one.
    cairo_t* cr = canvas.cr();
    const Colour canvasColour = rgb(136, 116, 84);
    Look cloth;
    cloth.fill = canvasColour;
    cloth.rim = 1.3;
    cloth.shadow = 0.3;
    if (part == 0) {
        inked(cr, [&] { pathPolygon(cr, {{4, 64}, {32, 10}, {60, 64}}); }, cloth);
        setColour(cr, rgb(24, 18, 16));
        cairo_new_path(cr);
        pathPolygon(cr, {{24, 64}, {32, 34}, {40, 64}});
        cairo_fill(cr);
        setColour(cr, rgb(80, 60, 40));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 32, 12);
        cairo_line_to(cr, 32, 4);
        cairo_stroke(cr);
        return;
    }
    const double ox = part == 1 ? 0 : -64;
    cairo_save(cr);
    cairo_translate(cr, ox, 0);
    inked(cr, [&] { pathPolygon(cr, {{6, 64}, {30, 22}, {64, 12}, {98, 22}, {122, 64}}); }, cloth);
    setColour(cr, darker(canvasColour, 0.35));
    cairo_set_line_width(cr, 1.0);
    for (double x : {30.0, 98.0}) {
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x + (x < 64 ? -6 : 6), 64);
        cairo_stroke(cr);
    }
    // Patches and a torn flap showing the dark inside.
    Look patch;
    patch.fill = rgb(104, 96, 70);
    patch.rim = 0.8;
    inked(cr, [&] { pathPolygon(cr, {{84, 30}, {94, 28}, {96, 38}, {86, 40}}); }, patch);
    setColour(cr, rgb(22, 16, 14));
    cairo_new_path(cr);
    pathPolygon(cr, {{52, 64}, {64, 28}, {76, 64}});
    cairo_fill(cr);
    inked(cr, [&] { pathPolygon(cr, {{64, 28}, {76, 64}, {82, 62}}); }, cloth);
    bloodSplat(cr, {40, 46}, 3.5, 31, withAlpha(rgb(96, 10, 8), 0.8));
    cairo_restore(cr);
}

// Background cave and hill earth: the same renderer with the darker material.
EarthTile back(const Material& m)
{
    EarthTile t;
    t.material = &m;
    return t;
}

void blockPicture(Recipes& recipes, const std::string& name, std::function<void(Canvas&)> draw)
{
    addPicture(recipes, "./images/blocks/" + name + ".png", family, sources, name, 64, 64, std::move(draw));
}

void earthPicture(Recipes& recipes, const std::string& name, EarthTile tile, Feature feature = Feature::none,
                  unsigned seed = 1, int roots = 0)
{
    blockPicture(recipes, name, [=](Canvas& c) { earth(c, tile, feature, seed, roots); });
}

EarthTile tile(const Material& m, const std::vector<std::string>& flags)
{
    EarthTile t;
    t.material = &m;
    for (const std::string& f : flags) {
        if (f == "top") t.top = true;
        if (f == "left") t.left = true;
        if (f == "right") t.right = true;
        if (f == "bottom") t.bottom = true;
        if (f == "notchTL") t.notchTopLeft = true;
        if (f == "notchTR") t.notchTopRight = true;
        if (f == "notchBL") t.notchBottomLeft = true;
        if (f == "notchBR") t.notchBottomRight = true;
        if (f == "up") t.slope = 1;
        if (f == "down") t.slope = -1;
    }
    return t;
}


// Signs at the ways out, and the mark over the boss's gate: scenery of several blocks that
// stands with the middle of its bottom edge on the ground. Each is two pictures: the sign,
// which the game tints like the level's scenery, and its light (flames, glow), which it does
// not, so a torch still burns in the dusk.
const std::string signFamily = "signs";

void halo(cairo_t* cr, Pt centre, double radius, Colour colour, double alpha)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, colour.r, colour.g, colour.b, alpha * 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, glow);
    cairo_new_path(cr);
    pathEllipse(cr, centre, radius, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// A flame standing on `base`, `height` tall: its glow, the fire and a bright heart.
void flame(cairo_t* cr, Pt base, double height, double width, bool bloody)
{
    halo(cr, base + Pt{0, -height * 0.45}, height * 1.6, bloody ? rgb(255, 60, 40) : rgb(255, 170, 70), 0.4);
    const double w = width / 2;
    const std::vector<Pt> outline = {base + Pt{-w, 0},           base + Pt{-w * 1.05, -height * 0.35},
                                     base + Pt{-w * 0.5, -height * 0.7}, base + Pt{-w * 0.1, -height},
                                     base + Pt{w * 0.3, -height * 0.62}, base + Pt{w * 0.6, -height * 0.8},
                                     base + Pt{w * 1.05, -height * 0.35}, base + Pt{w, 0}};
    cairo_new_path(cr);
    pathBlob(cr, outline);
    cairo_pattern_t* fire = cairo_pattern_create_linear(0, base.y - height, 0, base.y);
    if (bloody) {
        cairo_pattern_add_color_stop_rgb(fire, 0, 1.0, 0.55, 0.45);
        cairo_pattern_add_color_stop_rgb(fire, 0.55, 0.9, 0.12, 0.1);
        cairo_pattern_add_color_stop_rgb(fire, 1, 0.45, 0.02, 0.08);
    } else {
        cairo_pattern_add_color_stop_rgb(fire, 0, 1.0, 0.88, 0.35);
        cairo_pattern_add_color_stop_rgb(fire, 0.55, 1.0, 0.48, 0.1);
        cairo_pattern_add_color_stop_rgb(fire, 1, 0.72, 0.16, 0.05);
    }
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    setColour(cr, bloody ? rgb(255, 210, 190) : rgb(255, 246, 200));
    cairo_new_path(cr);
    pathEllipse(cr, base + Pt{0, -height * 0.28}, w * 0.4, height * 0.22);
    cairo_fill(cr);
}

Look woodLook(Colour fill)
{
    Look look;
    look.fill = fill;
    look.rim = 1.4;
    look.shadow = 0.4;
    return look;
}

// A rough log from a to b, with its grain.
void timber(cairo_t* cr, Pt a, Pt b, double r, Colour fill)
{
    limb(cr, a, b, r, r * 0.9, woodLook(fill));
    const Pt d = (b - a) * (1.0 / length(b - a));
    const Pt n{-d.y, d.x};
    setColour(cr, withAlpha(darker(fill, 0.5), 0.8));
    cairo_set_line_width(cr, 0.9);
    for (double side : {-0.4, 0.35}) {
        cairo_move_to(cr, a.x + n.x * r * side + d.x * 6, a.y + n.y * r * side + d.y * 6);
        cairo_line_to(cr, b.x + n.x * r * side - d.x * 8, b.y + n.y * r * side - d.y * 8);
        cairo_stroke(cr);
    }
}

// Rope wound round a joint.
void lashing(cairo_t* cr, Pt at, double r)
{
    setColour(cr, rgb(150, 128, 86));
    cairo_set_line_width(cr, 2.2);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, at.x - r, at.y + i * 3.5 - 2);
        cairo_line_to(cr, at.x + r, at.y + i * 3.5 + 2);
        cairo_stroke(cr);
    }
    setColour(cr, withAlpha(ink, 0.7));
    cairo_set_line_width(cr, 0.8);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, at.x - r, at.y + i * 3.5 - 0.6);
        cairo_line_to(cr, at.x + r, at.y + i * 3.5 + 3.4);
        cairo_stroke(cr);
    }
}

// A board with the way out painted on it: the word and an arrow to the right.
void exitBoard(cairo_t* cr, double x, double y, double w, double h, Colour boardColour, Colour paint)
{
    inked(cr, [&] { pathRoundedRect(cr, x, y, w, h, 3); }, woodLook(boardColour));
    setColour(cr, withAlpha(darker(boardColour, 0.45), 0.9));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + 3, y + h / 2 + 1);
    cairo_line_to(cr, x + w - 3, y + h / 2 - 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    // TRANSLATORS: painted on the small wooden exit boards of the levels; keep it short (EXIT
    // takes a third of the smallest board, and nothing smaller than two thirds of its height is made).
    const std::string word = _("EXIT");
    const double natural = h * 0.42, room = w - 8;
    const double size = std::min(natural, natural * room / textWidth(cr, word, natural, true));
    if (size < natural * 0.66)
        throw std::runtime_error("(" + speakingLanguage() + ") \"" + word + "\" does not fit the " +
                                 std::to_string(int(w)) + " pixels of its exit board");
    textPath(cr, word, x + w / 2, y + h * 0.5, size, true, 0.5);
    setColour(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    setColour(cr, paint);
    cairo_fill(cr);
    const double ay = y + h * 0.76, left = x + w * 0.2, right = x + w * 0.8;
    cairo_new_path(cr);
    pathPolygon(cr, {{left, ay - 2.5}, {right - 9, ay - 2.5}, {right - 9, ay - 7}, {right, ay}, {right - 9, ay + 7},
                     {right - 9, ay + 2.5}, {left, ay + 2.5}});
    setColour(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    setColour(cr, paint);
    cairo_fill(cr);
    cairo_restore(cr);
    for (Pt nail : {Pt{x + 4, y + 4}, Pt{x + w - 4, y + 4}}) {
        setColour(cr, rgb(60, 58, 60));
        cairo_new_path(cr);
        pathEllipse(cr, nail, 1.4, 1.4);
        cairo_fill(cr);
    }
}

// A torch bound to a post at `grip`, leaning out; `light` draws only its fire.
void boundTorch(cairo_t* cr, Pt grip, double lean, bool light)
{
    const Pt top = grip + Pt{lean * 10, -26};
    if (light) {
        flame(cr, top + Pt{0, 1}, 24, 13, false);
        return;
    }
    timber(cr, grip + Pt{-lean * 4, 14}, top, 3.2, rgb(96, 62, 38));
    inked(cr, [&] { pathRoundedRect(cr, top.x - 5, top.y - 2, 10, 8, 2); }, rgb(58, 40, 30), 1);
    lashing(cr, grip, 7);
}

// The woods: a gateway of rough logs with a board hung from its beam and a torch on each post.
void woodsExit(Canvas& canvas, bool light)
{
    cairo_t* cr = canvas.cr();
    const double h = canvas.height();
    if (light) {
        boundTorch(cr, {40, 120}, -1, true);
        boundTorch(cr, {152, 120}, 1, true);
        return;
    }
    const Colour bark = rgb(92, 66, 44);
    timber(cr, {40, h}, {42, 58}, 8, bark);
    timber(cr, {152, h}, {150, 58}, 8, bark);
    timber(cr, {14, 74}, {178, 66}, 7, lighter(bark, 0.08));
    lashing(cr, {41, 72}, 9);
    lashing(cr, {151, 67}, 9);
    setColour(cr, rgb(120, 100, 70));
    cairo_set_line_width(cr, 1.6);
    for (auto [from, to] : {std::pair<Pt, Pt>{{68, 75}, {70, 98}}, std::pair<Pt, Pt>{{124, 72}, {122, 98}}}) {
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
        cairo_stroke(cr);
    }
    exitBoard(cr, 54, 96, 84, 44, rgb(130, 96, 60), rgb(226, 214, 180));
    skull(cr, {42, 50}, 2.2, -0.15);
    boundTorch(cr, {40, 120}, -1, false);
    boundTorch(cr, {152, 120}, 1, false);
    for (int i = 0; i < 4; ++i)
        stone(cr, {i < 2 ? 26.0 + i * 24 : 138.0 + (i - 2) * 24, h - 4}, 6 + i % 2 * 2, 500 + i, rgb(104, 100, 96));
}

// The cave: the timbered mouth of a digging with daylight beyond and a lantern on its lintel.
void caveExit(Canvas& canvas, bool light)
{
    cairo_t* cr = canvas.cr();
    const double h = canvas.height();
    const Pt lantern{96, 104};
    if (light) {
        // Daylight at the end of the tunnel, brightest low down where the way runs out.
        cairo_pattern_t* day = cairo_pattern_create_linear(0, 70, 0, h);
        cairo_pattern_add_color_stop_rgba(day, 0, 0.75, 0.85, 1.0, 0.0);
        cairo_pattern_add_color_stop_rgba(day, 0.6, 0.8, 0.88, 1.0, 0.35);
        cairo_pattern_add_color_stop_rgba(day, 1, 0.9, 0.94, 1.0, 0.55);
        cairo_set_source(cr, day);
        cairo_new_path(cr);
        pathRoundedRect(cr, 52, 74, 88, h - 74, 20);
        cairo_fill(cr);
        cairo_pattern_destroy(day);
        halo(cr, lantern, 46, rgb(255, 190, 90), 0.5);
        setColour(cr, rgb(255, 236, 170));
        cairo_new_path(cr);
        pathRoundedRect(cr, lantern.x - 5, lantern.y - 8, 10, 15, 3);
        cairo_fill(cr);
        return;
    }
    // The dark of the tunnel behind the frame.
    setColour(cr, rgb(20, 16, 14));
    cairo_new_path(cr);
    pathRoundedRect(cr, 44, 62, 104, h - 62, 18);
    cairo_fill(cr);
    const Colour beam = rgb(104, 76, 50);
    timber(cr, {42, h}, {44, 58}, 9, beam);
    timber(cr, {150, h}, {148, 58}, 9, beam);
    timber(cr, {22, 62}, {170, 58}, 10, lighter(beam, 0.06));
    timber(cr, {46, 100}, {78, 66}, 5, darker(beam, 0.1));
    timber(cr, {146, 100}, {114, 66}, 5, darker(beam, 0.1));
    // The lantern hangs on a chain from the lintel.
    setColour(cr, rgb(70, 68, 70));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, lantern.x, 66);
    cairo_line_to(cr, lantern.x, lantern.y - 12);
    cairo_stroke(cr);
    Look iron;
    iron.fill = rgb(58, 56, 58);
    iron.rim = 1.1;
    inked(cr, [&] { pathPolygon(cr, {{lantern.x - 9, lantern.y - 10}, {lantern.x + 9, lantern.y - 10},
                                      {lantern.x + 6, lantern.y - 16}, {lantern.x - 6, lantern.y - 16}}); }, iron);
    setColour(cr, rgb(58, 56, 58));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, lantern.x - 8, lantern.y - 10, 16, 20);
    cairo_stroke(cr);
    inked(cr, [&] { pathRoundedRect(cr, lantern.x - 10, lantern.y + 9, 20, 4, 1); }, iron);
    exitBoard(cr, 140, 118, 48, 30, rgb(120, 90, 58), rgb(232, 226, 200));
    for (int i = 0; i < 5; ++i)
        stone(cr, {20.0 + i * 38, h - 3}, 5 + i % 3 * 2, 520 + i, rgb(94, 86, 78));
}

// Stone the sign is built of: a block with a chisel edge, in the castle's colour.
void dressedStone(cairo_t* cr, double x, double y, double w, double h, unsigned seed)
{
    Dice dice(seed);
    Look look;
    look.fill = mix(rgb(84, 80, 88), rgb(104, 100, 108), dice.uniform());
    look.rim = 1.2;
    look.shadow = 0.3;
    inked(cr, [&] { pathRoundedRect(cr, x, y, w, h, 2); }, look);
}

// The castle: an arch of dressed stone over the dark, a torch in an iron ring on each pier.
void castleExit(Canvas& canvas, bool light)
{
    cairo_t* cr = canvas.cr();
    const double h = canvas.height();
    const Pt torches[] = {{30, 132}, {162, 132}};
    if (light) {
        cairo_pattern_t* dusk = cairo_pattern_create_linear(0, 80, 0, h);
        cairo_pattern_add_color_stop_rgba(dusk, 0, 0.9, 0.6, 0.4, 0.0);
        cairo_pattern_add_color_stop_rgba(dusk, 1, 0.95, 0.7, 0.45, 0.35);
        cairo_set_source(cr, dusk);
        cairo_new_path(cr);
        cairo_move_to(cr, 58, h);
        cairo_line_to(cr, 58, 112);
        cairo_arc(cr, 96, 112, 38, pi, 2 * pi);
        cairo_line_to(cr, 134, h);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(dusk);
        for (Pt torch : torches)
            flame(cr, torch + Pt{0, -8}, 26, 14, false);
        return;
    }
    setColour(cr, rgb(18, 14, 16));
    cairo_new_path(cr);
    cairo_move_to(cr, 56, h);
    cairo_line_to(cr, 56, 112);
    cairo_arc(cr, 96, 112, 40, pi, 2 * pi);
    cairo_line_to(cr, 136, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    unsigned seed = 600;
    for (double y = h - 24; y > 100; y -= 24) {
        const bool offset = static_cast<int>((h - y) / 24) % 2 != 0;
        dressedStone(cr, 16, y, offset ? 24 : 40, 24, seed++);
        if (offset)
            dressedStone(cr, 40, y, 16, 24, seed++);
        dressedStone(cr, 136, y, offset ? 16 : 40, 24, seed++);
        if (offset)
            dressedStone(cr, 152, y, 24, 24, seed++);
    }
    for (int k = 0; k < 9; ++k) {
        const double a0 = pi + pi * k / 9, a1 = pi + pi * (k + 1) / 9;
        Look look;
        look.fill = k == 4 ? rgb(112, 108, 118) : mix(rgb(84, 80, 88), rgb(100, 96, 104), (k * 37 % 10) / 10.0);
        look.rim = 1.2;
        inked(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 96, 112, k == 4 ? 66 : 60, a0, a1);
            cairo_arc_negative(cr, 96, 112, 40, a1, a0);
            cairo_close_path(cr);
        }, look);
    }
    dressedStone(cr, 10, 100, 46, 12, seed++);
    dressedStone(cr, 136, 100, 46, 12, seed++);
    for (Pt torch : torches) {
        Look iron;
        iron.fill = rgb(52, 50, 54);
        iron.rim = 1;
        inked(cr, [&] { pathPolygon(cr, {torch + Pt{-3, 20}, torch + Pt{3, 20}, torch + Pt{2, 30}, torch + Pt{-2, 30}}); }, iron);
        timber(cr, torch + Pt{0, 26}, torch + Pt{0, -6}, 3.5, rgb(96, 62, 38));
        inked(cr, [&] { pathRoundedRect(cr, torch.x - 5, torch.y - 10, 10, 8, 2); }, rgb(58, 40, 30), 1);
        inked(cr, [&] { pathRoundedRect(cr, torch.x - 7, torch.y + 8, 14, 4, 1); }, iron);
    }
    exitBoard(cr, 62, 40, 68, 36, rgb(118, 84, 52), rgb(232, 220, 190));
}

// Over the boss's gate: a banner with his skull that points down the hole, and a brazier of
// red fire on either side.
void bossGateMark(Canvas& canvas, bool light)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const double braziers[] = {36, w - 36};
    if (light) {
        for (double x : braziers)
            flame(cr, {x, h - 62}, 38, 24, true);
        return;
    }
    Look iron;
    iron.fill = rgb(56, 52, 56);
    iron.rim = 1.2;
    for (double x : braziers) {
        for (double foot : {-14.0, 14.0})
            limb(cr, {x + foot, h}, {x, h - 50}, 2.4, 2.0, iron);
        limb(cr, {x, h - 4}, {x, h - 52}, 2.6, 2.6, iron);
        inked(cr, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 22, h - 66);
            cairo_line_to(cr, x + 22, h - 66);
            cairo_curve_to(cr, x + 20, h - 50, x + 10, h - 46, x, h - 46);
            cairo_curve_to(cr, x - 10, h - 46, x - 20, h - 50, x - 22, h - 66);
            cairo_close_path(cr);
        }, iron);
        setColour(cr, rgb(40, 20, 16));
        cairo_new_path(cr);
        pathEllipse(cr, {x, h - 66}, 22, 4);
        cairo_fill(cr);
    }
    // Chains from the ceiling, and the banner on its rod.
    setColour(cr, rgb(64, 62, 66));
    cairo_set_line_width(cr, 2);
    for (double x : {w / 2 - 30, w / 2 + 30}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 14);
        cairo_stroke(cr);
    }
    limb(cr, {w / 2 - 40, 15}, {w / 2 + 40, 15}, 2.5, 2.5, iron);
    Look cloth;
    cloth.fill = rgb(120, 18, 22);
    cloth.rim = 1.4;
    cloth.shadow = 0.3;
    const double left = w / 2 - 32, right = w / 2 + 32;
    inked(cr, [&] {
        pathPolygon(cr, {{left, 16}, {right, 16}, {right, 92}, {w / 2, 120}, {left, 92}});
    }, cloth);
    setColour(cr, rgb(200, 160, 60));
    cairo_set_line_width(cr, 1.5);
    cairo_new_path(cr);
    pathPolygon(cr, {{left + 5, 21}, {right - 5, 21}, {right - 5, 89}, {w / 2, 113}, {left + 5, 89}});
    cairo_stroke(cr);
    skull(cr, {w / 2, 52}, 3.4, 0);
    // A chevron under the skull: down, through the hole.
    cairo_new_path(cr);
    pathPolygon(cr, {{w / 2 - 16, 78}, {w / 2, 92}, {w / 2 + 16, 78}, {w / 2 + 16, 86}, {w / 2, 100}, {w / 2 - 16, 86}});
    setColour(cr, rgb(220, 190, 90));
    cairo_fill(cr);
}

void signPictures(Recipes& recipes, const std::string& name, int w, int h, void (*draw)(Canvas&, bool),
                  bool words = false)
{
    for (bool light : {false, true}) {
        const std::string path = "./images/signs/" + name + (light ? "_light" : "") + ".png";
        auto paint = [draw, light](Canvas& c) { draw(c, light); };
        if (words)
            addPictureInEveryLanguage(recipes, path, signFamily, sources, path, w, h, paint);
        else
            addPicture(recipes, path, signFamily, sources, path, w, h, paint);
    }
}

}  // namespace

void addBlockRecipes(Recipes& recipes)
{
    // Index 0 stands for "no picture". The game still draws it in one layer of a block whose
    // other layer has a picture, so it must show nothing at all.
    blockPicture(recipes, "0_workaround", [](Canvas&) {});

    // Woods ground.
    const std::string nd = "new_dirt/";
    earthPicture(recipes, nd + "hard_dirt_8", tile(ground, {"top"}), Feature::none, 1);
    earthPicture(recipes, nd + "hard_dirt_7", tile(ground, {"top", "left"}), Feature::none, 2);
    earthPicture(recipes, nd + "hard_dirt_9", tile(ground, {"top", "right"}), Feature::none, 3);
    const Feature interiors[] = {Feature::none, Feature::pebbles, Feature::bigStone, Feature::roots, Feature::skullFeature, Feature::worm};
    const char* letters = "abcdef";
    for (int i = 0; i < 6; ++i)
        earthPicture(recipes, nd + "hard_dirt_2_" + letters[i], tile(ground, {}), interiors[i], 10 + i);
    earthPicture(recipes, nd + "vertical_dirt_7_a", tile(ground, {"left"}), Feature::none, 20);
    earthPicture(recipes, nd + "vertical_dirt_7_b", tile(ground, {"left"}), Feature::pebbles, 21);
    earthPicture(recipes, nd + "vertical_dirt_9_a", tile(ground, {"right"}), Feature::none, 22);
    earthPicture(recipes, nd + "vertical_dirt_9_b", tile(ground, {"right"}), Feature::roots, 23);
    earthPicture(recipes, nd + "vertical_dirt_1_a", tile(ground, {"left", "bottom"}), Feature::none, 24, 3);
    earthPicture(recipes, nd + "vertical_dirt_3_a", tile(ground, {"right", "bottom"}), Feature::none, 25, 3);
    earthPicture(recipes, nd + "vertical_dirt_3_b", tile(ground, {"right", "bottom"}), Feature::pebbles, 26, 4);
    earthPicture(recipes, nd + "vertical_dirt_3_b-24", tile(ground, {"right", "bottom"}), Feature::bones, 27, 2);
    earthPicture(recipes, nd + "dirt_cliff_left_up", tile(ground, {"notchTL"}), Feature::none, 30);
    earthPicture(recipes, nd + "dirt_cliff_right_up", tile(ground, {"notchTR"}), Feature::none, 31);
    earthPicture(recipes, nd + "dirt_cliff_left_down", tile(ground, {"notchBL"}), Feature::none, 32);
    earthPicture(recipes, nd + "dirt_cliff_right_down", tile(ground, {"notchBR"}), Feature::none, 33);
    earthPicture(recipes, nd + "flat_dirt_7_a", tile(ground, {"up"}), Feature::none, 40);
    earthPicture(recipes, nd + "flat_dirt_7_b", tile(ground, {"up"}), Feature::pebbles, 41);
    earthPicture(recipes, nd + "flat_dirt_9_a", tile(ground, {"down"}), Feature::none, 42);
    earthPicture(recipes, nd + "flat_dirt_9_b", tile(ground, {"down"}), Feature::pebbles, 43);
    // Overhangs: the underside of a ledge cut at an angle (placed by hand, never solid).
    blockPicture(recipes, nd + "flat_dirt_1_a", [](Canvas& c) {
        EarthTile t = tile(ground, {"bottom"});
        cairo_push_group(c.cr());
        earth(c, t, Feature::none, 44, 0);
        cairo_pop_group_to_source(c.cr());
        cairo_new_path(c.cr());
        pathPolygon(c.cr(), {{0, 0}, {64, 0}, {64, 64}});
        cairo_fill(c.cr());
    });
    blockPicture(recipes, nd + "flat_dirt_1_b", [](Canvas& c) {
        earth(c, tile(ground, {}), Feature::roots, 45);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        pathPolygon(c.cr(), {{0, 2}, {0, 64}, {62, 64}});
        cairo_fill(c.cr());
    });
    blockPicture(recipes, nd + "flat_dirt_3_a", [](Canvas& c) {
        earth(c, tile(ground, {}), Feature::none, 46);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        pathPolygon(c.cr(), {{64, 2}, {64, 64}, {2, 64}});
        cairo_fill(c.cr());
    });
    blockPicture(recipes, nd + "flat_dirt_3_b", [](Canvas& c) {
        earth(c, tile(ground, {}), Feature::pebbles, 47);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        pathPolygon(c.cr(), {{64, 2}, {64, 64}, {2, 64}});
        cairo_fill(c.cr());
    });

    // Rocky earth of caves and old diggings.
    earthPicture(recipes, "fg/5_dirt", tile(rocky, {}), Feature::pebbles, 50);
    earthPicture(recipes, "5_dirt_debris1_fg", tile(rocky, {}), Feature::debris, 51);
    earthPicture(recipes, "fg/8_dirt", tile(rocky, {"top"}), Feature::none, 52);
    earthPicture(recipes, "fg/8+_dirt", tile(rocky, {"top"}), Feature::bigStone, 53);
    earthPicture(recipes, "fg/7_dirt", tile(rocky, {"top", "left"}), Feature::none, 54);
    earthPicture(recipes, "fg/9_dirt", tile(rocky, {"top", "right"}), Feature::none, 55);
    earthPicture(recipes, "fg/7+_dirt", tile(rocky, {"up"}), Feature::none, 56);
    earthPicture(recipes, "fg/9+_dirt", tile(rocky, {"down"}), Feature::none, 57);
    earthPicture(recipes, "fg/ceiling_roots_1", tile(ground, {"bottom"}), Feature::none, 58, 5);
    earthPicture(recipes, "fg/ceiling_roots_2", tile(ground, {"bottom"}), Feature::pebbles, 59, 7);
    earthPicture(recipes, "fg/ceiling_roots_3", tile(ground, {"bottom"}), Feature::roots, 60, 4);

    // Background earth: hills behind the path and the walls of caves.
    earthPicture(recipes, "bg/8+_dirt", tile(backEarth, {"top"}), Feature::none, 70);
    earthPicture(recipes, "bg/7_dirt", tile(backEarth, {"top", "left"}), Feature::none, 71);
    earthPicture(recipes, "bg/9_dirt", tile(backEarth, {"top", "right"}), Feature::none, 72);
    earthPicture(recipes, "bg/7+_dirt", tile(backEarth, {"up"}), Feature::none, 73);
    earthPicture(recipes, "bg/9+_dirt", tile(backEarth, {"down"}), Feature::none, 74);
    const std::pair<const char*, std::vector<std::string>> caveEdges[] = {
        {"1", {"left", "bottom"}}, {"2", {"bottom"}}, {"3", {"right", "bottom"}}, {"4", {"left"}}, {"5", {}},
        {"6", {"right"}}, {"7", {"top", "left"}}, {"8", {"top"}}, {"9", {"top", "right"}}};
    unsigned seed = 80;
    for (const auto& [n, flags] : caveEdges) {
        EarthTile t = tile(backEarth, flags);
        t.corner = 2;  // square corners; the rounded ones are the convex set
        earthPicture(recipes, std::string("bg/dark_dirt_") + n, t, std::string(n) == "5" ? Feature::pebbles : Feature::none,
                     seed++, 0);
    }
    const std::pair<const char*, std::vector<std::string>> convex[] = {
        {"1", {"left", "bottom"}}, {"3", {"right", "bottom"}}, {"7", {"top", "left"}}, {"9", {"top", "right"}}};
    for (const auto& [n, flags] : convex) {
        EarthTile t = tile(backEarth, flags);
        t.corner = 22;
        earthPicture(recipes, std::string("bg/dark_dirt_convex_") + n, t, Feature::none, seed++, 0);
    }
    const std::pair<const char*, std::vector<std::string>> concave[] = {
        {"1", {"notchBL"}}, {"3", {"notchBR"}}, {"7", {"notchTL"}}, {"9", {"notchTR"}}};
    for (const auto& [n, flags] : concave)
        earthPicture(recipes, std::string("bg/dark_dirt_concave_") + n, tile(backEarth, flags), Feature::none, seed++, 0);
    const char* holes = "abcd";
    for (int i = 0; i < 4; ++i)
        blockPicture(recipes, std::string("bg/dark_dirt_hole_") + holes[i], [i](Canvas& c) {
            earth(c, back(backEarth), Feature::none, 90 + i);
            cairo_t* cr = c.cr();
            Dice dice(95 + i);
            const Pt centre{dice.uniform(24, 40), dice.uniform(26, 40)};
            const double r = 9 + 3 * i;
            cairo_pattern_t* hole = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, r);
            cairo_pattern_add_color_stop_rgba(hole, 0, 0.02, 0.01, 0.01, 1);
            cairo_pattern_add_color_stop_rgba(hole, 0.7, 0.05, 0.03, 0.03, 1);
            cairo_pattern_add_color_stop_rgba(hole, 1, 0.1, 0.07, 0.06, 0);
            cairo_set_source(cr, hole);
            cairo_new_path(cr);
            pathEllipse(cr, centre, r, r * 0.8);
            cairo_fill(cr);
            cairo_pattern_destroy(hole);
            if (i == 3) {
                // Something lives in there.
                setColour(cr, rgb(230, 200, 60));
                for (double dx : {-3.0, 3.0}) {
                    cairo_new_path(cr);
                    pathEllipse(cr, centre + Pt{dx, -1}, 1.3, 0.9);
                    cairo_fill(cr);
                }
            }
            if (i == 1)
                bone(cr, centre + Pt{-6, 8}, centre + Pt{5, 6}, 1.5);
        });
    blockPicture(recipes, "bg/torch", [](Canvas& c) { torch(c, false); });
    blockPicture(recipes, "bg/lighted_torch", [](Canvas& c) { torch(c, true); });

    // The castle.
    const std::string cs = "castle/";
    blockPicture(recipes, cs + "concrete_bg", [](Canvas& c) { masonry(c, castleBack, false, false, 0); });
    for (int i = 0; i < 4; ++i)
        blockPicture(recipes, cs + "concrete_center_" + letters[i], [i](Canvas& c) { masonry(c, castleStone, false, false, i); });
    blockPicture(recipes, cs + "concrete_left_a", [](Canvas& c) { masonry(c, castleStone, true, false, 0); });
    blockPicture(recipes, cs + "concrete_left_b", [](Canvas& c) { masonry(c, castleStone, true, false, 2); });
    blockPicture(recipes, cs + "concrete_right_a", [](Canvas& c) { masonry(c, castleStone, false, true, 0); });
    blockPicture(recipes, cs + "concrete_right_b", [](Canvas& c) { masonry(c, castleStone, false, true, 1); });
    blockPicture(recipes, cs + "roof_a", roof);
    blockPicture(recipes, cs + "concrete_window_front_up", [](Canvas& c) { window(c, true, 0); });
    blockPicture(recipes, cs + "concrete_window_front_down", [](Canvas& c) { window(c, false, 0); });
    blockPicture(recipes, cs + "concrete_window_left_up", [](Canvas& c) { window(c, true, -1); });
    blockPicture(recipes, cs + "concrete_window_left_down", [](Canvas& c) { window(c, false, -1); });
    blockPicture(recipes, cs + "concrete_window_right_up", [](Canvas& c) { window(c, true, 1); });
    blockPicture(recipes, cs + "concrete_window_right_down", [](Canvas& c) { window(c, false, 1); });
    const std::pair<const char*, std::pair<int, int>> gates[] = {
        {"concrete_gate_left_7", {-1, 0}}, {"concrete_gate_left_8", {-1, 1}}, {"concrete_gate_left_5", {-1, 2}},
        {"concrete_gate_left_2", {-1, 3}}, {"concrete_gate_right_9", {1, 0}}, {"concrete_gate_right_8", {1, 1}},
        {"concrete_gate_right_5", {1, 2}}, {"concrete_gate_right_2", {1, 3}}};
    for (const auto& [name, at] : gates) {
        const auto [column, row] = at;
        blockPicture(recipes, cs + name, [column, row](Canvas& c) { gate(c, column, row); });
    }
    blockPicture(recipes, cs + "wood_box_1x1", [](Canvas& c) { crate(c, false); });
    blockPicture(recipes, cs + "wood_boxes_1x1_7", [](Canvas& c) { crate(c, true); });
    blockPicture(recipes, cs + "barrel", barrel);
    blockPicture(recipes, "cave/chain_b", chain);

    // The woods' odds and ends, standing on the block below.
    blockPicture(recipes, "woods_misc/campfire", campfire);
    blockPicture(recipes, "woods_misc/grassdeath_1_a", [](Canvas& c) { deadGrass(c, 0); });
    blockPicture(recipes, "woods_misc/grassdeath_1_b", [](Canvas& c) { deadGrass(c, 1); });
    blockPicture(recipes, "woods_misc/grassdeath_2", [](Canvas& c) { deadGrass(c, 2); });
    blockPicture(recipes, "woods_misc/grassdeath_3", [](Canvas& c) { deadGrass(c, 3); });
    blockPicture(recipes, "woods_misc/grassdeath_4", [](Canvas& c) { deadGrass(c, 4); });
    blockPicture(recipes, "woods_misc/tent1", [](Canvas& c) { tent(c, 0); });
    blockPicture(recipes, "woods_misc/tent_2_a", [](Canvas& c) { tent(c, 1); });
    blockPicture(recipes, "woods_misc/tent_2_b", [](Canvas& c) { tent(c, 2); });

    // The ways out and the boss's gate.
    signPictures(recipes, "exit_woods", 192, 224, woodsExit, true);
    signPictures(recipes, "exit_cave", 192, 256, caveExit, true);
    signPictures(recipes, "exit_castle", 192, 256, castleExit, true);
    signPictures(recipes, "boss_gate", 256, 192, bossGateMark);
}
