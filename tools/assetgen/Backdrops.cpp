// Level backdrops, 512 x 512. The game stretches one picture height over the 600-pixel
// screen and 1.83 picture widths over its 800 pixels, so the woods are drawn in a 437 x 600
// "screen" space and squeezed into the picture; on screen they then look as drawn. Every
// shape is drawn again one period to the left and right, so the picture wraps without a
// seam. The top rows are one flat sky colour, the colour the game shows above the picture.

#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace {

const std::vector<std::string> sources = {"Backdrops.cpp", "Pictures.h"};
const std::string family = "backdrops";

constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;
constexpr double screenW = 800 / 1.83104;  // one picture width on screen
constexpr double screenH = 600;
constexpr int size = 512;

struct Mood {
    Colour skyTop, skyHorizon;
    Colour glow;          // sun or moon
    double glowX, glowY;  // in screen space
    double glowRadius;
    bool moon;
    Colour clouds;
    double cloudiness;
    Colour farHills, midHills, nearGround;
    Colour fog;
    double fogAmount;
    std::uint32_t seed;
};

// A ridge line that repeats every screen width.
double ridge(double x, double base, double amplitude, std::uint32_t seed)
{
    double y = base;
    Dice dice(seed);
    for (int k = 1; k <= 5; ++k) {
        const double phase = dice.uniform(0, tau);
        const int waves = k + dice.integer(0, 1) + (k > 2 ? 1 : 0);
        y += amplitude / (k * 0.9) * std::sin(tau * waves * x / screenW + phase);
    }
    return y;
}

void fillRidge(cairo_t* cr, double base, double amplitude, std::uint32_t seed, Colour top, Colour bottom)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -screenW, screenH + 10);
    for (double x = -screenW; x <= 2 * screenW; x += 3)
        cairo_line_to(cr, x, ridge(x, base, amplitude, seed));
    cairo_line_to(cr, 2 * screenW, screenH + 10);
    cairo_close_path(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, base - amplitude * 2, 0, screenH);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// A dead tree: a trunk that forks into ever thinner crooked branches.
void branch(cairo_t* cr, Pt from, double angle, double len, double width, int depth, Dice& dice)
{
    if (depth == 0 || len < 2)
        return;
    const Pt mid = from + Pt{std::sin(angle + dice.uniform(-0.25, 0.25)) * len * 0.5,
                             -std::cos(angle + dice.uniform(-0.25, 0.25)) * len * 0.5};
    const Pt to = from + Pt{std::sin(angle) * len, -std::cos(angle) * len};
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, from.x, from.y);
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, to.x, to.y);
    cairo_stroke(cr);
    const int forks = depth > 3 ? 2 : dice.integer(1, 3);
    for (int i = 0; i < forks; ++i) {
        const double spread = dice.uniform(0.3, 0.8) * (i % 2 ? 1 : -1);
        branch(cr, to, angle + spread + dice.uniform(-0.15, 0.15), len * dice.uniform(0.55, 0.78), width * 0.62, depth - 1,
               dice);
    }
    // Twigs like claws.
    if (depth <= 2)
        for (int i = 0; i < 2; ++i) {
            const double a = angle + dice.uniform(-1.2, 1.2);
            const Pt tip = to + Pt{std::sin(a) * len * 0.35, -std::cos(a) * len * 0.35};
            cairo_set_line_width(cr, width * 0.4);
            cairo_move_to(cr, to.x, to.y);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_stroke(cr);
        }
}

void deadTree(cairo_t* cr, Pt root, double height, Colour colour, std::uint32_t seed)
{
    Dice dice(seed);
    setColour(cr, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double trunk = height * 0.07;
    // Roots flare into the ground.
    cairo_new_path(cr);
    cairo_move_to(cr, root.x - trunk * 2.2, root.y + 4);
    cairo_curve_to(cr, root.x - trunk, root.y, root.x - trunk * 0.6, root.y - height * 0.1, root.x - trunk * 0.5,
                   root.y - height * 0.25);
    cairo_line_to(cr, root.x + trunk * 0.5, root.y - height * 0.25);
    cairo_curve_to(cr, root.x + trunk * 0.6, root.y - height * 0.1, root.x + trunk, root.y, root.x + trunk * 2.2, root.y + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    branch(cr, root, dice.uniform(-0.12, 0.12), height * 0.42, trunk, 6, dice);
}

void gallows(cairo_t* cr, Pt root, double height, Colour colour)
{
    setColour(cr, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_width(cr, height * 0.05);
    cairo_move_to(cr, root.x, root.y);
    cairo_line_to(cr, root.x, root.y - height);
    cairo_line_to(cr, root.x + height * 0.45, root.y - height);
    cairo_move_to(cr, root.x, root.y - height * 0.8);
    cairo_line_to(cr, root.x + height * 0.2, root.y - height);
    cairo_stroke(cr);
    // A rope and its occupant.
    cairo_set_line_width(cr, height * 0.012);
    cairo_move_to(cr, root.x + height * 0.4, root.y - height);
    cairo_line_to(cr, root.x + height * 0.4, root.y - height * 0.78);
    cairo_stroke(cr);
    cairo_new_path(cr);
    pathEllipse(cr, {root.x + height * 0.4, root.y - height * 0.74}, height * 0.04, height * 0.045);
    cairo_fill(cr);
    pathCapsule(cr, {root.x + height * 0.4, root.y - height * 0.68}, {root.x + height * 0.41, root.y - height * 0.5},
                height * 0.05, height * 0.04);
    cairo_fill(cr);
    cairo_set_line_width(cr, height * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, root.x + height * 0.4, root.y - height * 0.52);
    cairo_line_to(cr, root.x + height * 0.39, root.y - height * 0.34);
    cairo_move_to(cr, root.x + height * 0.415, root.y - height * 0.52);
    cairo_line_to(cr, root.x + height * 0.43, root.y - height * 0.35);
    cairo_stroke(cr);
}

void gravestone(cairo_t* cr, Pt root, double h, Colour colour, double tilt)
{
    cairo_save(cr);
    cairo_translate(cr, root.x, root.y);
    cairo_rotate(cr, tilt);
    setColour(cr, colour);
    cairo_new_path(cr);
    cairo_move_to(cr, -h * 0.3, 2);
    cairo_line_to(cr, -h * 0.3, -h * 0.7);
    cairo_arc(cr, 0, -h * 0.7, h * 0.3, pi, 2 * pi);
    cairo_line_to(cr, h * 0.3, 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void crow(cairo_t* cr, Pt at, double s, Colour colour)
{
    setColour(cr, colour);
    cairo_set_line_width(cr, s * 0.25);
    cairo_move_to(cr, at.x - s, at.y - s * 0.3);
    cairo_curve_to(cr, at.x - s * 0.5, at.y - s * 0.6, at.x - s * 0.2, at.y - s * 0.2, at.x, at.y);
    cairo_curve_to(cr, at.x + s * 0.2, at.y - s * 0.2, at.x + s * 0.5, at.y - s * 0.6, at.x + s, at.y - s * 0.3);
    cairo_stroke(cr);
}

// Everything repeats one screen width to either side, clipped by the picture.
template <typename Draw>
void wrapped(cairo_t* cr, Draw draw)
{
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * screenW, 0);
        draw();
        cairo_restore(cr);
    }
}

void woods(Canvas& canvas, const Mood& mood)
{
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_scale(cr, size / screenW, size / screenH);

    // Sky: flat at the very top, so the colour above the picture matches.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, screenH * 0.72);
    cairo_pattern_add_color_stop_rgb(sky, 0, mood.skyTop.r, mood.skyTop.g, mood.skyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.1, mood.skyTop.r, mood.skyTop.g, mood.skyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, mood.skyHorizon.r, mood.skyHorizon.g, mood.skyHorizon.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Sun or moon with its halo, wrapped like the rest.
    wrapped(cr, [&] {
        // The halo fades out before the flat band of sky at the top.
        const double reach = std::min(mood.glowRadius * 6, mood.glowY - 50);
        cairo_pattern_t* halo = cairo_pattern_create_radial(mood.glowX, mood.glowY, 0, mood.glowX, mood.glowY, reach);
        cairo_pattern_add_color_stop_rgba(halo, 0, mood.glow.r, mood.glow.g, mood.glow.b, 0.5);
        cairo_pattern_add_color_stop_rgba(halo, 0.15, mood.glow.r, mood.glow.g, mood.glow.b, 0.38);
        cairo_pattern_add_color_stop_rgba(halo, 0.5, mood.glow.r, mood.glow.g, mood.glow.b, 0.12);
        cairo_pattern_add_color_stop_rgba(halo, 1, mood.glow.r, mood.glow.g, mood.glow.b, 0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
        // No disc: the picture repeats twice across the screen, and two moons would show.
        // The light stays behind the clouds.
    });
    cairo_restore(cr);

    // Cloud bands, per pixel, from noise that repeats across the picture's width.
    {
        unsigned char* data = canvas.data();
        for (int py = 0; py < size; ++py) {
            const double sy = (py + 0.5) * screenH / size;
            if (sy < 70 || sy > 430)
                continue;
            const double band = std::exp(-std::pow((sy - 230) / 110, 2));
            auto* row = reinterpret_cast<std::uint32_t*>(data + py * canvas.stride());
            for (int px = 0; px < size; ++px) {
                const double n = fbm(px / 64.0, sy / 22.0, mood.seed, 5, 8, 0);
                double a = std::clamp((n - 0.5) * 3.2, 0.0, 1.0) * band * mood.cloudiness;
                a *= std::clamp((sy - 70) / 40, 0.0, 1.0);
                if (a <= 0)
                    continue;
                const std::uint32_t p = row[px];
                const double r = ((p >> 16) & 255) / 255.0, g = ((p >> 8) & 255) / 255.0, b = (p & 255) / 255.0;
                const Colour c = mix({r, g, b, 1}, mood.clouds, a);
                row[px] = 0xFF000000U | (static_cast<std::uint32_t>(c.r * 255) << 16) |
                          (static_cast<std::uint32_t>(c.g * 255) << 8) | static_cast<std::uint32_t>(c.b * 255);
            }
        }
        canvas.dirty();
    }

    cairo_save(cr);
    cairo_scale(cr, size / screenW, size / screenH);
    Dice dice(mood.seed);
    // Far hills with a hazy treeline.
    fillRidge(cr, 330, 22, mood.seed + 1, mood.farHills, mix(mood.farHills, mood.midHills, 0.5));
    wrapped(cr, [&] {
        Dice trees(mood.seed + 7);
        for (int i = 0; i < 14; ++i) {
            const double x = screenW * (i + trees.uniform(0.1, 0.9)) / 14;
            deadTree(cr, {x, ridge(x, 330, 22, mood.seed + 1) + 3}, trees.uniform(30, 55), mix(mood.farHills, mood.midHills, 0.45),
                     mood.seed * 13 + i);
        }
    });
    // Middle hills, the gallows and the graves.
    fillRidge(cr, 385, 26, mood.seed + 2, mood.midHills, mix(mood.midHills, mood.nearGround, 0.6));
    wrapped(cr, [&] {
        const double gx = screenW * 0.62;
        gallows(cr, {gx, ridge(gx, 385, 26, mood.seed + 2) + 4}, 70, mix(mood.midHills, mood.nearGround, 0.5));
        Dice graves(mood.seed + 8);
        for (int i = 0; i < 6; ++i) {
            const double x = screenW * (0.1 + 0.08 * i) + graves.uniform(-6, 6);
            gravestone(cr, {x, ridge(x, 385, 26, mood.seed + 2) + 6}, graves.uniform(9, 15), mix(mood.midHills, mood.nearGround, 0.5),
                       graves.uniform(-0.25, 0.25));
        }
    });
    // Near ground and the big dead trees.
    fillRidge(cr, 450, 18, mood.seed + 4, mood.nearGround, darker(mood.nearGround, 0.4));
    wrapped(cr, [&] {
        Dice trees(mood.seed + 9);
        for (int i = 0; i < 4; ++i) {
            const double x = screenW * (i + trees.uniform(0.2, 0.8)) / 4;
            deadTree(cr, {x, ridge(x, 450, 18, mood.seed + 4) + 6}, trees.uniform(150, 230), darker(mood.nearGround, 0.15),
                     mood.seed * 29 + i);
        }
        Dice birds(mood.seed + 11);
        for (int i = 0; i < 5; ++i)
            crow(cr, {birds.uniform(0, screenW), birds.uniform(130, 260)}, birds.uniform(3, 6), darker(mood.nearGround, 0.3));
    });
    // Ground fog in front of it all.
    cairo_pattern_t* fog = cairo_pattern_create_linear(0, 380, 0, 520);
    cairo_pattern_add_color_stop_rgba(fog, 0, mood.fog.r, mood.fog.g, mood.fog.b, 0);
    cairo_pattern_add_color_stop_rgba(fog, 0.6, mood.fog.r, mood.fog.g, mood.fog.b, mood.fogAmount);
    cairo_pattern_add_color_stop_rgba(fog, 1, mood.fog.r, mood.fog.g, mood.fog.b, mood.fogAmount * 0.5);
    cairo_set_source(cr, fog);
    cairo_rectangle(cr, 0, 380, screenW, screenH - 380);
    cairo_fill(cr);
    cairo_pattern_destroy(fog);
    cairo_restore(cr);
    (void)dice;
}

// Level 5's cave wall: dark earth and rock that tiles both ways.
void caveWall(Canvas& canvas)
{
    unsigned char* data = canvas.data();
    const Colour dark = rgb(22, 16, 14), mid = rgb(58, 44, 36), light = rgb(96, 78, 62);
    for (int py = 0; py < size; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * canvas.stride());
        for (int px = 0; px < size; ++px) {
            const double n = fbm(px / 64.0, py / 64.0, 501, 5, 8, 8);
            // Cell-like rock slabs: distance to a periodic lattice of seeds.
            const double cx = px / 85.333, cy = py / 85.333;
            double best = 9, second = 9;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int gx = static_cast<int>(std::floor(cx)) + i, gy = static_cast<int>(std::floor(cy)) + j;
                    const double fx = gx + lattice(wrapIndex(gx, 6), wrapIndex(gy, 6), 77);
                    const double fy = gy + lattice(wrapIndex(gx, 6), wrapIndex(gy, 6), 78);
                    const double d = std::hypot(cx - fx, cy - fy);
                    if (d < best) {
                        second = best;
                        best = d;
                    } else if (d < second)
                        second = d;
                }
            const double crackLine = std::clamp((second - best) * 4 + 0.25, 0.0, 1.0);
            double t = n * 0.9 + (1 - best) * 0.12;
            Colour c = t < 0.5 ? mix(dark, mid, t * 2) : mix(mid, light, (t - 0.5) * 1.0);
            c = darker(mix(darker(c, 0.6), c, crackLine), 0.2);
            row[px] = 0xFF000000U | (static_cast<std::uint32_t>(std::clamp(c.r, 0.0, 1.0) * 255) << 16) |
                      (static_cast<std::uint32_t>(std::clamp(c.g, 0.0, 1.0) * 255) << 8) |
                      static_cast<std::uint32_t>(std::clamp(c.b, 0.0, 1.0) * 255);
        }
    }
    canvas.dirty();
    // Roots and a few bones, drawn wrapped both ways.
    cairo_t* cr = canvas.cr();
    Dice dice(502);
    for (int k = 0; k < 9; ++k) {
        const Pt start{dice.uniform(0, size), dice.uniform(0, size)};
        std::vector<Pt> path{start};
        for (int s = 0; s < 6; ++s)
            path.push_back(path.back() + Pt{dice.uniform(-14, 14), dice.uniform(8, 22)});
        const double w = dice.uniform(1.5, 3.5);
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox) {
                cairo_save(cr);
                cairo_translate(cr, ox * size, oy * size);
                for (int pass = 0; pass < 2; ++pass) {
                    setColour(cr, pass ? rgb(70, 54, 40) : rgb(14, 10, 8));
                    cairo_set_line_width(cr, pass ? w : w + 1.5);
                    cairo_move_to(cr, path[0].x, path[0].y);
                    for (const Pt& p : path)
                        cairo_line_to(cr, p.x, p.y);
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
            }
    }
}

}  // namespace

void addBackdropRecipes(Recipes& recipes)
{
    struct Row {
        const char* name;
        Mood mood;
    };
    const Row rows[] = {
        {"dead_woods",
         {rgb(22, 26, 44), rgb(72, 74, 100), rgb(226, 228, 206), 300, 150, 26, true, rgb(96, 98, 124), 0.55, rgb(50, 54, 74),
          rgb(30, 32, 46), rgb(16, 16, 24), rgb(86, 92, 116), 0.35, 11}},
        {"dead_woods_daylight",
         {rgb(128, 138, 140), rgb(196, 192, 168), rgb(246, 240, 214), 110, 170, 30, false, rgb(170, 170, 160), 0.7,
          rgb(124, 126, 112), rgb(88, 86, 72), rgb(56, 50, 42), rgb(180, 178, 160), 0.35, 12}},
        {"dead_woods_afternoon",
         {rgb(84, 54, 62), rgb(232, 146, 74), rgb(255, 208, 120), 250, 300, 44, false, rgb(170, 92, 80), 0.6,
          rgb(120, 64, 58), rgb(70, 36, 38), rgb(36, 20, 22), rgb(220, 120, 70), 0.25, 13}},
        {"dead_woods_penumbra",
         {rgb(14, 6, 10), rgb(66, 20, 22), rgb(200, 48, 36), 140, 170, 34, true, rgb(60, 22, 26), 0.5, rgb(38, 14, 16),
          rgb(20, 8, 10), rgb(8, 4, 6), rgb(70, 24, 24), 0.4, 14}},
    };
    for (const Row& row : rows)
        addPicture(recipes, std::string("./images/backgrounds/") + row.name + ".png", family, sources, row.name, size, size,
                   [mood = row.mood](Canvas& c) { woods(c, mood); });
    addPicture(recipes, "./images/backgrounds/dark_dirt_background.png", family, sources, "cave", size, size, caveWall);
}
