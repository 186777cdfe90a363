// A Cairo picture plus the drawing vocabulary every family shares: inked shapes,
// cel shading, limbs, lettering.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;  // 0..1
};

constexpr Colour rgb(int r, int g, int b, double a = 1.0)
{
    return Colour{r / 255.0, g / 255.0, b / 255.0, a};
}

Colour mix(Colour a, Colour b, double t);
Colour darker(Colour c, double amount);   // towards black
Colour lighter(Colour c, double amount);  // towards white
Colour withAlpha(Colour c, double a);

struct Pt {
    double x = 0, y = 0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
Pt lerp(Pt a, Pt b, double t);
double length(Pt a);
// A point len away from `from`, in a direction measured in degrees from straight down,
// positive towards +x (a limb hanging at 0 swings forward with positive angles).
Pt swing(Pt from, double degrees, double len);

// The shared ink of the dark-comic style.
inline constexpr Colour ink = rgb(22, 14, 12);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Premultiplied ARGB, row by row; call dirty() after writing.
    unsigned char* data();
    int stride() const;
    void dirty();

    // Writes a PNG. The game's colour key (255, 128, 64) never leaves here as a visible pixel.
    void save(const std::filesystem::path& path);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, Colour c);

// Path builders (no painting).
void pathCapsule(cairo_t* cr, Pt a, Pt b, double ra, double rb);
void pathPolygon(cairo_t* cr, const std::vector<Pt>& points);
void pathEllipse(cairo_t* cr, Pt centre, double rx, double ry, double angleDegrees = 0);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void pathBlob(cairo_t* cr, const std::vector<Pt>& points);
void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// The style's basic stroke: an ink rim of `rim` pixels around the shape, then the fill,
// then cel shading: the half away from the light (light comes from `light`, a direction)
// darkened by `shadow`, and a soft highlight towards the light.
struct Look {
    Colour fill;
    double rim = 1.2;
    double shadow = 0.35;
    double highlight = 0.18;
    Pt light{-0.6, -0.8};
};
void inked(cairo_t* cr, const std::function<void()>& path, const Look& look);
void inked(cairo_t* cr, const std::function<void()>& path, Colour fill, double rim = 1.2);

// A limb from a to b, radii ra and rb, inked and shaded across its axis.
void limb(cairo_t* cr, Pt a, Pt b, double ra, double rb, const Look& look);

// Text in DejaVu Sans (bold or not); x is the anchor: align 0 left, 0.5 centre, 1 right;
// y is the baseline.
void textPath(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
              double align = 0, const char* family = "DejaVu Sans", bool italic = false);
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold, const char* family = "DejaVu Sans");

// Lettering in the game's style: a fat ink outline, a vertical gradient fill and a hard drop shadow.
struct Lettering {
    Colour top = rgb(255, 226, 150);
    Colour bottom = rgb(190, 60, 20);
    Colour outline = ink;
    double outlineWidth = 4;
    double shadowOffset = 3;
    bool bold = true;
    const char* family = "DejaVu Sans";
    bool italic = false;
};
void letter(cairo_t* cr, const std::string& text, double x, double y, double size, double align, const Lettering& style);

// Splats of blood, seeded.
void bloodSplat(cairo_t* cr, Pt centre, double radius, unsigned seed, Colour colour);
