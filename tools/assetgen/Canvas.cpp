/*
 * Draws shaded, outlined shapes and lettering with cairo and writes the picture to a PNG. Canvas
 * owns the surface and its context, while the free functions work on whatever context they are
 * handed. The path functions only add outlines to the current path and paint nothing, so a caller
 * clears the path first, then strokes or fills. inked, limb, letter and bloodSplat do that
 * painting, and the first two get their outline from a callback or from pathCapsule. Coordinates
 * have y growing downwards.
 */
#include "Canvas.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double pi = 3.14159265358979323846;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// Blends all four channels, alpha included. t is not clamped, so a value outside 0 to 1
// extrapolates past a or b.
Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scales towards black and keeps alpha: 0.8 with amount 0.25 becomes 0.6, and amount 1 gives
// black.
Colour darker(Colour c, double amount)
{
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// Closes part of the gap to white and keeps alpha: 0.8 with amount 0.25 becomes 0.85.
Colour lighter(Colour c, double amount)
{
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Colour withAlpha(Colour c, double a)
{
    c.a = a;
    return c;
}

Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

double length(Pt a) { return std::hypot(a.x, a.y); }

// Zero degrees hangs straight down, since cosine drives y, and positive angles turn towards +x: 90
// degrees with len 10 lands 10 to the right of from.
Pt swing(Pt from, double degrees, double len)
{
    const double a = degrees * pi / 180;
    return {from.x + std::sin(a) * len, from.y + std::cos(a) * len};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
    // Cairo reports failure through a status rather than a null pointer, so the status has to be
    // asked for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a picture of " + std::to_string(width) + " x " + std::to_string(height));
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    // The context holds its own reference to the surface, so both need releasing.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Flushing first makes pending drawing reach memory before the caller reads it. Whoever writes
// through the pointer must call dirty() afterwards, or cairo may go on using stale contents.
unsigned char* Canvas::data()
{
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int Canvas::stride() const { return cairo_image_surface_get_stride(surface_); }

void Canvas::dirty() { cairo_surface_mark_dirty(surface_); }

// Changes the surface itself, so the altered pixels remain on the canvas after saving. Only the
// exact opaque value is touched, and its blue goes from 0x40 to 0x41, too little to see.
void Canvas::save(const std::filesystem::path& path)
{
    unsigned char* pixels = data();
    // Cairo stores premultiplied BGRA in native order; an opaque pixel is unaffected by
    // premultiplication, so the key test is exact.
    for (int y = 0; y < height_; ++y) {
        // stride is in bytes and may exceed width * 4, so the row offset is added before the cast
        // to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride());
        for (int x = 0; x < width_; ++x)
            if (row[x] == 0xFFFF8040U)
                row[x] = 0xFFFF8041U;
    }
    dirty();
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void pathCapsule(cairo_t* cr, Pt a, Pt b, double ra, double rb)
{
    const Pt d = b - a;
    const double len = length(d);
    // When one end circle contains the other, the larger circle is the whole shape. With ra 5, rb
    // 2 and len 3 that is a circle of radius 5 at a. This also keeps the division and asin below
    // within their valid range.
    if (len < 1e-6 || len <= std::fabs(ra - rb)) {
        const bool aBigger = ra >= rb;
        cairo_new_sub_path(cr);
        cairo_arc(cr, aBigger ? a.x : b.x, aBigger ? a.y : b.y, std::max(ra, rb), 0, 2 * pi);
        cairo_close_path(cr);
        return;
    }
    const double alpha = std::atan2(d.y, d.x);
    const double phi = std::asin((ra - rb) / len);
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x, a.y, ra, alpha + pi / 2 + phi, alpha + 3 * pi / 2 - phi);
    cairo_arc(cr, b.x, b.y, rb, alpha - pi / 2 - phi, alpha + pi / 2 + phi);
    cairo_close_path(cr);
}

void pathPolygon(cairo_t* cr, const std::vector<Pt>& points)
{
    // Dropping the current point makes the first cairo_line_to act as a move, so no line joins
    // this polygon to an earlier shape.
    cairo_new_sub_path(cr);
    for (const Pt& p : points)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, Pt centre, double rx, double ry, double angleDegrees)
{
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, angleDegrees * pi / 180);
    // A zero scale would make the matrix singular and put the context into an error state, hence
    // the tiny minimum.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    // The path survives the restore but the scaling does not, so a later stroke keeps an even
    // width around the ellipse.
    cairo_restore(cr);
}

// Closed smooth curve passing through every point. Each span from p1 to p2 is a Bezier whose
// handles are a sixth of the vector between the neighbouring points: p0 (0,0), p1 (6,0), p2 (6,6)
// give c1 (7,1). Fewer than three points fall back to a polygon.
void pathBlob(cairo_t* cr, const std::vector<Pt>& p)
{
    const std::size_t n = p.size();
    if (n < 3) {
        pathPolygon(cr, p);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping: i 0 of 14 gives 13.
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius so that opposite corners cannot overlap: a 10 by 4 box with r 3 uses 2.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// path must only build an outline, because the same path is stroked, filled, measured and then
// used as the clip. look.light points towards the light.
void inked(cairo_t* cr, const std::function<void()>& path, const Look& look)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    if (look.rim > 0) {
        setColour(cr, withAlpha(ink, look.fill.a));
        // The stroke straddles the edge, so half of the doubled width lies outside, and the fill
        // is painted over the inner half.
        cairo_set_line_width(cr, 2 * look.rim);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, look.fill);
    cairo_fill_preserve(cr);

    // Shading: a gradient across the shape's extents along the light direction, with a
    // hard-ish step so it reads as cel shading rather than airbrush.
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_clip(cr);
    const Pt centre{(x1 + x2) / 2, (y1 + y2) / 2};
    const double l = std::max(1e-6, length(look.light));
    const Pt dir{look.light.x / l, look.light.y / l};
    // Half the extent of the bounding box along the light, so the gradient spans the shape: a 20
    // by 10 box lit from straight above gives 5.
    const double reach = std::max(1.0, (std::fabs(dir.x) * (x2 - x1) + std::fabs(dir.y) * (y2 - y1)) / 2);
    const Pt lit = centre + dir * reach;
    const Pt dark = centre - dir * reach;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(lit.x, lit.y, dark.x, dark.y);
    // Amount 1 yields pure black here and pure white below, so the stops' alphas alone set the
    // strength. Multiplying them by the fill's alpha makes shading fade with a translucent shape.
    const Colour shadowColour = darker(look.fill, 1.0);
    const Colour highlightColour = lighter(look.fill, 1.0);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, highlightColour.r, highlightColour.g, highlightColour.b,
                                      look.highlight * look.fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.3, highlightColour.r, highlightColour.g, highlightColour.b, 0);
    // Between 0.3 and 0.52 both alphas are zero and the plain fill shows. The shadow then climbs
    // to 80% of its strength by 0.6, which is the visible step.
    cairo_pattern_add_color_stop_rgba(gradient, 0.52, shadowColour.r, shadowColour.g, shadowColour.b, 0);
    cairo_pattern_add_color_stop_rgba(gradient, 0.6, shadowColour.r, shadowColour.g, shadowColour.b,
                                      look.shadow * 0.8 * look.fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, shadowColour.r, shadowColour.g, shadowColour.b,
                                      look.shadow * look.fill.a);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    // The context keeps its own reference to the source, so this drops only the local one.
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void inked(cairo_t* cr, const std::function<void()>& path, Colour fill, double rim)
{
    Look look;
    look.fill = fill;
    look.rim = rim;
    inked(cr, path, look);
}

void limb(cairo_t* cr, Pt a, Pt b, double ra, double rb, const Look& look)
{
    // Light falls across the limb: pick the normal of the axis that faces the light.
    const Pt d = b - a;
    // Of the two normals, the one with a non-negative dot product with the light is kept: axis
    // (10,0) gives (0,10), and light (-1,-1) flips it to (0,-10). Its length is irrelevant because
    // inked normalises it.
    Pt normal{-d.y, d.x};
    if (normal.x * look.light.x + normal.y * look.light.y < 0)
        normal = normal * -1;
    Look across = look;
    across.light = normal;
    inked(cr, [&] { pathCapsule(cr, a, b, ra, rb); }, across);
}

namespace {

void selectFont(cairo_t* cr, double size, bool bold, const char* family, bool italic = false)
{
    cairo_select_font_face(cr, family, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace

void textPath(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold, double align,
              const char* family, bool italic)
{
    selectFont(cr, size, bold, family, italic);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - align * extents.x_advance, y);
    cairo_text_path(cr, text.c_str());
}

double textWidth(cairo_t* cr, const std::string& text, double size, bool bold, const char* family)
{
    selectFont(cr, size, bold, family);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void letter(cairo_t* cr, const std::string& text, double x, double y, double size, double align, const Lettering& style)
{
    cairo_save(cr);
    // The shadow goes down first so that the outline and face cover it.
    if (style.shadowOffset > 0) {
        cairo_new_path(cr);
        textPath(cr, text, x + style.shadowOffset, y + style.shadowOffset, size, style.bold, align, style.family,
                 style.italic);
        setColour(cr, withAlpha(ink, 0.85));
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    textPath(cr, text, x, y, size, style.bold, align, style.family, style.italic);
    setColour(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_stroke_preserve(cr);
    // Runs from above the baseline to just below it: size 40 at y 100 spans 68 to 102. The close
    // stops at 0.45 and 0.55 make a quick change from top to bottom colour.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y - size * 0.8, 0, y + size * 0.05);
    cairo_pattern_add_color_stop_rgba(gradient, 0, style.top.r, style.top.g, style.top.b, style.top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, style.top.r, style.top.g, style.top.b, style.top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.55, style.bottom.r, style.bottom.g, style.bottom.b, style.bottom.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, darker(style.bottom, 0.35).r, darker(style.bottom, 0.35).g,
                                      darker(style.bottom, 0.35).b, style.bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void bloodSplat(cairo_t* cr, Pt centre, double radius, unsigned seed, Colour colour)
{
    Dice dice(seed);
    std::vector<Pt> rim;
    const int points = 14;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * pi * i / points;
        // Odd points sit nearer the centre than even ones, giving spikes. The even point count
        // keeps the alternation intact where the outline closes.
        const double r = radius * (i % 2 ? dice.uniform(0.45, 0.75) : dice.uniform(0.8, 1.25));
        rim.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    setColour(cr, colour);
    cairo_new_path(cr);
    pathBlob(cr, rim);
    cairo_fill(cr);
    // Separate droplets around the blob: for radius 10 their centres lie 12 to 19 away, with
    // half-axes from 0.8 to 2. They reuse the colour set above, which stays as the context's
    // source on return.
    for (int i = 0; i < 7; ++i) {
        const double a = dice.uniform(0, 2 * pi);
        const double r = radius * dice.uniform(1.2, 1.9);
        cairo_new_path(cr);
        pathEllipse(cr, {centre.x + std::cos(a) * r, centre.y + std::sin(a) * r}, radius * dice.uniform(0.08, 0.2),
                    radius * dice.uniform(0.08, 0.2));
        cairo_fill(cr);
    }
    (void)clamp01;
}
