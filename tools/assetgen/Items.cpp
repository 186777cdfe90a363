// Shots, pick-ups, gore, explosions, the crosshair and the explosive barrel.

#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the game's small sprites and the two explosion sheets, and registers each with its output
// path and pixel size. A painter receives a Canvas and draws back to front, so later shapes cover
// the ends and seams of earlier ones. Coordinates are mostly fixed pixels that assume the size
// given at registration, so the two have to change together. Most shapes go through cairo with a
// Look built by L; the explosion sheets are computed pixel by pixel first and get their sparks
// from cairo afterwards. Random shapes take fixed seeds, and no painter leaves state behind for
// another.
const std::vector<std::string> sources = {"Items.cpp", "Pictures.h"};
const std::string family = "items";
constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;

// Sets just the fill and rim and leaves the rest of the Look at its defaults. It returns by value,
// so a caller wanting more shadow or another light direction changes its own copy, as cannonball
// and explosiveBarrel do.
Look L(Colour c, double rim = 1.1)
{
    Look l;
    l.fill = c;
    l.rim = rim;
    return l;
}

// Builds the glow from one radial gradient: white at the centre, core at 30% of the radius, rim at
// 65%, then rim again at zero alpha. The disc has the same radius as the gradient, so it ends
// where the colour has already faded out and shows no hard edge. The alpha of core and rim is
// ignored.
void glowBall(cairo_t* cr, Pt c, double r, Colour core, Colour rim)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.3, core.r, core.g, core.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.65, rim.r, rim.g, rim.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, rim.r, rim.g, rim.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    pathEllipse(cr, c, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Plasma: white-hot core in a pale violet swirl; pale so that a red tint reads as red.
void plasma(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Pt c{12, 12};
    glowBall(cr, c, 11.5, rgb(226, 220, 255), rgb(170, 160, 255));
    cairo_set_line_width(cr, 1.4);
    // Each arc sweeps 1.4 radians and the starts lie a third of a turn (about 2.09) apart, which
    // leaves gaps of about 0.69 between the strokes.
    for (int k = 0; k < 3; ++k) {
        setColour(cr, withAlpha(rgb(250, 248, 255), 0.85));
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, 6.5, k * tau / 3, k * tau / 3 + 1.4);
        cairo_stroke(cr);
    }
}

void fireball(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Pt c{16, 16};
    // Tongues of flame all round, so it burns the same whichever way it turns.
    std::vector<Pt> rim;
    // Even points reach out 15 pixels and odd ones 10, giving eight tongues. With the centre at 16
    // on a 32-pixel canvas, the tip points stay one pixel inside the picture's sides.
    for (int i = 0; i < 16; ++i) {
        const double a = tau * i / 16;
        const double r = i % 2 ? 10 : 15;
        rim.push_back(c + Pt{std::cos(a) * r, std::sin(a) * r});
    }
    cairo_new_path(cr);
    pathBlob(cr, rim);
    cairo_pattern_t* fire = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 15);
    cairo_pattern_add_color_stop_rgba(fire, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(fire, 0.35, 1, 0.85, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(fire, 0.7, 1, 0.4, 0.08, 0.95);
    cairo_pattern_add_color_stop_rgba(fire, 1, 0.6, 0.1, 0.02, 0.6);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
}

// The smoker's plume starts at (10, 64), where the game pins it, and widens along +x past
// the three places its invisible hit squares sit (33, 76 and 167 pixels out).
void smokePlume(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // The seed is fixed and the puffs share one sequence of draws, so adding, removing or
    // reordering a dice call changes the puffs that follow it.
    Dice dice(77);
    // Later layers are painted over earlier ones and are 0.1 lighter each, so the plume is dark
    // underneath and pale on top.
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 34; ++i) {
            // t is the puff's place along the plume and drives its position, spread, size and
            // opacity together. At t = 0 the centre is near x 12 and r is 7; at t = 1 it is near x
            // 227 and r is 52.
            const double t = dice.uniform(0, 1);
            const double x = 12 + t * 215;
            const double r = 7 + 45 * std::pow(t, 0.8);
            const Pt c{x + dice.uniform(-6, 6), 64 + dice.uniform(-0.45, 0.45) * r};
            const double puff = r * dice.uniform(0.45, 0.8);
            const double grey = 0.25 + 0.35 * dice.uniform() + layer * 0.1;
            cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, puff);
            // Smoke thins with distance, from 0.55 at the mouth to 0.25 at the far end. The top
            // layer is cut to 0.8 of that, 0.44 to 0.2, so the darker layers still show through.
            const double alpha = (0.55 - 0.3 * t) * (layer == 2 ? 0.8 : 1.0);
            cairo_pattern_add_color_stop_rgba(p, 0, grey, grey * 0.97, grey * 0.95, alpha);
            cairo_pattern_add_color_stop_rgba(p, 1, grey, grey * 0.97, grey * 0.95, 0);
            cairo_set_source(cr, p);
            cairo_new_path(cr);
            pathEllipse(cr, c, puff, puff);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    // A flash at the mouth.
    glowBall(cr, {16, 64}, 13, rgb(255, 220, 150), rgb(255, 140, 40));
}

void cannonball(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    Look look = L(rgb(52, 52, 58), 1.2);
    look.highlight = 0.45;
    look.shadow = 0.5;
    // Centre 10 and radius 8.2 leave 1.8 pixels on each side of the 20-pixel canvas for the rim.
    inked(cr, [&] { pathEllipse(cr, {10, 10}, 8.2, 8.2); }, look);
    setColour(cr, withAlpha(rgb(255, 255, 255), 0.7));
    cairo_new_path(cr);
    pathEllipse(cr, {7.2, 7}, 2, 1.4, -30);
    cairo_fill(cr);
}

// Two unrelated pictures share this painter: dart selects the skull, which returns early so that
// the star is not painted over it, and otherwise the spiked bolt is drawn. Both assume a 32 x 32
// canvas centred on (16, 16).
void darkMagic(Canvas& canvas, bool dart)
{
    cairo_t* cr = canvas.cr();
    const Pt c{16, 16};
    if (dart) {
        // A green ghost-skull that the boss sends through walls; it never turns.
        glowBall(cr, c, 15.5, rgb(170, 255, 140), rgb(60, 200, 80));
        Look boneLook = L(rgb(226, 255, 214), 0.8);
        inked(cr, [&] { pathBlob(cr, {c + Pt{-6, 0}, c + Pt{-5, -6}, c + Pt{0, -8}, c + Pt{5, -6}, c + Pt{6, 0}, c + Pt{3.5, 4}, c + Pt{3, 7}, c + Pt{-3, 7}, c + Pt{-3.5, 4}}); },
              boneLook);
        setColour(cr, rgb(20, 80, 30));
        cairo_new_path(cr);
        pathEllipse(cr, c + Pt{-2.5, -0.5}, 1.8, 2.2);
        pathEllipse(cr, c + Pt{2.5, -0.5}, 1.8, 2.2);
        cairo_fill(cr);
        return;
    }
    // The bolt: a spiked star of sorcery that spins in flight.
    glowBall(cr, c, 15.5, rgb(200, 120, 255), rgb(110, 30, 180));
    std::vector<Pt> star;
    // Fourteen points alternating between radius 13 and 4 make seven spikes. The count has to stay
    // even, or two points of the same kind would meet where the outline closes.
    for (int i = 0; i < 14; ++i) {
        const double a = tau * i / 14 + 0.2;
        const double r = i % 2 ? 4 : 13;
        star.push_back(c + Pt{std::cos(a) * r, std::sin(a) * r});
    }
    inked(cr, [&] { pathPolygon(cr, star); }, L(rgb(236, 200, 255), 0.8));
    // At radius 5 this glow just covers the star's inner corners at radius 4, so the spikes seem
    // to grow out of the light.
    glowBall(cr, c, 5, rgb(255, 255, 255), rgb(200, 140, 255));
}

void tankard(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Colour wood = rgb(132, 86, 48);
    // The handle comes first so that the body drawn next hides its open ends.
    inked(cr, [&] {
        // Starting a new sub-path keeps cairo from joining an earlier current point to the arc.
        // The outer arc then runs from top to bottom and the inner one back up, so closing the
        // path gives a band 2.7 pixels thick rather than a filled half disc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 23, 17, 5.5, -pi / 2, pi / 2);
        cairo_arc_negative(cr, 23, 17, 2.8, pi / 2, -pi / 2);
        cairo_close_path(cr);
    }, L(wood));
    inked(cr, [&] { pathPolygon(cr, {{6, 9}, {22, 9}, {21, 30}, {7, 30}}); }, L(wood));
    setColour(cr, darker(wood, 0.4));
    cairo_set_line_width(cr, 0.9);
    for (double x : {11.0, 16.0}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, 29);
        cairo_stroke(cr);
    }
    // The hoops follow the stave lines so that they cover them where the two cross.
    for (double y : {13.0, 26.0})
        inked(cr, [&] { pathPolygon(cr, {{6.2, y - 1.2}, {21.8, y - 1.2}, {21.8, y + 1.2}, {6.2, y + 1.2}}); }, L(rgb(80, 80, 86), 0.7));
    // Foam spilling over.
    inked(cr, [&] { pathBlob(cr, {{4, 10}, {6, 4}, {11, 2.5}, {16, 4}, {21, 2.5}, {25, 6}, {23, 11}, {19, 9}, {15, 12}, {10, 9.5}}); },
          L(rgb(250, 244, 222)));
    inked(cr, [&] { pathEllipse(cr, {6, 14}, 1.6, 2.6); }, L(rgb(250, 244, 222), 0.7));
}

void cigar(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    limb(cr, {5, 10}, {25, 8}, 2.8, 3.0, L(rgb(118, 74, 40)));
    inked(cr, [&] { pathPolygon(cr, {{14, 6}, {18, 5.5}, {18.3, 11}, {14.2, 11.6}}); }, L(rgb(180, 30, 30), 0.7));
    glowBall(cr, {26.5, 8}, 4, rgb(255, 180, 60), rgb(255, 60, 20));
    setColour(cr, withAlpha(rgb(200, 200, 200), 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 27, 5);
    cairo_curve_to(cr, 24, 3, 30, 2, 27, 0);
    cairo_stroke(cr);
}

void keg(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Colour wood = rgb(126, 82, 46);
    inked(cr, [&] { pathBlob(cr, {{6, 8}, {20, 5}, {34, 8}, {36, 20}, {34, 32}, {20, 35}, {6, 32}, {4, 20}}); }, L(wood, 1.3));
    setColour(cr, darker(wood, 0.4));
    cairo_set_line_width(cr, 0.9);
    for (double y : {12.0, 20.0, 28.0}) {
        cairo_move_to(cr, 5, y);
        cairo_curve_to(cr, 14, y + 1.5, 26, y + 1.5, 35, y);
        cairo_stroke(cr);
    }
    // The hoops go over the stave lines, and the tap and lettering below go over both.
    for (double x : {9.0, 31.0})
        inked(cr, [&] { pathPolygon(cr, {{x - 1.6, 6.5}, {x + 1.6, 6.5}, {x + 1.6, 33.5}, {x - 1.6, 33.5}}); }, L(rgb(74, 74, 80), 0.8));
    // The tap, dripping.
    inked(cr, [&] { pathRoundedRect(cr, 17, 19, 8, 4, 1); }, L(rgb(170, 150, 80), 0.8));
    inked(cr, [&] { pathPolygon(cr, {{22, 22}, {25, 22}, {25, 27}, {22, 27}}); }, L(rgb(170, 150, 80), 0.8));
    setColour(cr, rgb(240, 190, 60));
    cairo_new_path(cr);
    pathEllipse(cr, {23.5, 30.5}, 1.3, 1.8);
    cairo_fill(cr);
    setColour(cr, rgb(30, 20, 14));
    textPath(cr, "XXX", 20, 16, 7, true, 0.5);
    cairo_fill(cr);
}

// Weapon pick-ups: 48 x 32, pointing right.
void gunBody(cairo_t* cr, Colour metal, Colour wood)
{
    // Stock, receiver and grip shared by the four weapon pick-ups. Callers paint this first and
    // then add their own barrel from about x 24 on, where the receiver ends, so moving the
    // receiver opens a gap or an overlap in all four.
    inked(cr, [&] { pathPolygon(cr, {{3, 20}, {4, 14}, {16, 13}, {17, 19}, {11, 22}, {6, 27}}); }, L(wood));
    inked(cr, [&] { pathRoundedRect(cr, 14, 10, 14, 10, 2); }, L(metal));
    inked(cr, [&] { pathPolygon(cr, {{18, 19}, {23, 19}, {21, 26}, {17, 25}}); }, L(wood, 0.9));
}

void fireblaster(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    gunBody(cr, rgb(150, 60, 30), rgb(90, 60, 40));
    inked(cr, [&] { pathRoundedRect(cr, 17, 2, 9, 9, 4); }, L(rgb(200, 160, 40)));
    inked(cr, [&] { pathPolygon(cr, {{27, 12}, {40, 12.5}, {40, 17.5}, {27, 18}}); }, L(rgb(120, 110, 100)));
    for (int k = 0; k < 3; ++k) {
        const std::vector<Pt> flame = {{39, 13 + k * 0.0}, {44, 10}, {47, 15}, {44, 20}, {39, 17}};
        cairo_new_path(cr);
        pathBlob(cr, flame);
    }
    // Both ends have the same y, so the colour changes only along x: pale yellow at the nozzle,
    // orange-red at the picture's right side. Creating the pattern leaves the current path alone,
    // so the fill below still uses the flame's outline.
    cairo_pattern_t* fire = cairo_pattern_create_linear(39, 0, 48, 0);
    cairo_pattern_add_color_stop_rgb(fire, 0, 1, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(fire, 1, 1, 0.35, 0.05);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
}

void smoker(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    gunBody(cr, rgb(90, 92, 100), rgb(96, 66, 42));
    inked(cr, [&] { pathBlob(cr, {{26, 9}, {36, 7}, {40, 15}, {36, 23}, {26, 21}}); }, L(rgb(70, 74, 80)));
    inked(cr, [&] { pathEllipse(cr, {40, 15}, 2.5, 5); }, L(rgb(40, 40, 44)));
    for (Pt p : {Pt{44, 9}, Pt{46, 15}, Pt{43, 21}}) {
        setColour(cr, withAlpha(rgb(180, 180, 176), 0.85));
        cairo_new_path(cr);
        pathEllipse(cr, p, 3.5, 3.2);
        cairo_fill(cr);
    }
}

void cannon(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    gunBody(cr, rgb(60, 60, 66), rgb(110, 72, 40));
    inked(cr, [&] { pathPolygon(cr, {{24, 8}, {42, 9}, {42, 21}, {24, 22}}); }, L(rgb(44, 44, 50), 1.3));
    for (double x : {28.0, 38.0})
        inked(cr, [&] { pathPolygon(cr, {{x, 7}, {x + 2.5, 7}, {x + 2.5, 23}, {x, 23}}); }, L(rgb(120, 100, 50), 0.8));
    // The dark ellipse is painted over the barrel's flat end and turns it into an open muzzle.
    inked(cr, [&] { pathEllipse(cr, {43, 15}, 2.5, 6.5); }, L(rgb(24, 24, 28)));
    inked(cr, [&] { pathEllipse(cr, {11, 27}, 3.5, 3.5); }, L(rgb(40, 40, 46)));
}

void deathSpreader(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    gunBody(cr, rgb(90, 20, 24), rgb(60, 40, 36));
    // The barrels fan out by 0.28 radians, about 16 degrees, either side of level. With y pointing
    // down, k = -1 is the upper one and ends near (42.3, 10.3).
    for (int k = -1; k <= 1; ++k) {
        const double a = k * 0.28;
        const Pt from{26, 15}, to = from + Pt{std::cos(a) * 17, std::sin(a) * 17};
        limb(cr, from, to, 2.2, 2.6, L(rgb(70, 70, 76), 1.0));
        glowBall(cr, to + Pt{std::cos(a) * 2, std::sin(a) * 2}, 4, rgb(255, 120, 100), rgb(220, 20, 20));
    }
    // Drawn after the barrels so that the small skull sits on top of the receiver.
    inked(cr, [&] { pathEllipse(cr, {21, 15}, 4.5, 4.5); }, L(rgb(226, 214, 186), 0.9));
    setColour(cr, ink);
    cairo_new_path(cr);
    pathEllipse(cr, {19.5, 14.5}, 1.1, 1.3);
    pathEllipse(cr, {22.5, 14.5}, 1.1, 1.3);
    cairo_fill(cr);
}

// Takes its measures from the canvas, so one painter serves all the blood sizes. fullness is the
// largest share of the half side that the outline may reach, and seed picks the shape.
void bloodDrop(Canvas& canvas, double fullness, unsigned seed)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Pt c{w / 2, h / 2};
    Dice dice(seed);
    std::vector<Pt> rim;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const double a = tau * i / n;
        // The smaller side governs, which keeps the drop inside a canvas that is not square. The
        // final 0.6 is a margin in pixels. For an 8 x 8 picture with fullness 0.95, r falls
        // between 4 * 0.57 - 0.6 = 1.68 and 4 * 0.95 - 0.6 = 3.2.
        const double r = std::min(w, h) / 2 * dice.uniform(fullness * 0.6, fullness) - 0.6;
        rim.push_back(c + Pt{std::cos(a) * r, std::sin(a) * r});
    }
    cairo_new_path(cr);
    pathBlob(cr, rim);
    // The inner circle is moved up and to the left of the outer one, so the bright spot sits off
    // centre and the drop looks round.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x - w * 0.12, c.y - h * 0.12, 0, c.x, c.y, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.12, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.55, 0.02, 0.02);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.0, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColour(cr, withAlpha(rgb(255, 200, 190), 0.6));
    cairo_new_path(cr);
    pathEllipse(cr, c + Pt{-w * 0.15, -h * 0.17}, w * 0.08, h * 0.06);
    cairo_fill(cr);
}

void bigGore(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // Lays down the pool on this same canvas; the meat and bone are then painted over it. Calling
    // it later would bury them.
    bloodDrop(canvas, 0.9, 17);
    // A chunk of meat with a splinter of bone.
    inked(cr, [&] { pathBlob(cr, {{10, 12}, {18, 9}, {24, 14}, {22, 21}, {14, 23}, {9, 18}}); }, L(rgb(170, 60, 60), 0.9));
    limb(cr, {13, 15}, {25, 8}, 1.6, 1.2, L(rgb(230, 220, 196), 0.8));
}

void boneParticle(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    Look look = L(rgb(232, 222, 196), 0.9);
    limb(cr, {5, 5}, {15, 5}, 1.6, 1.6, look);
    // Each end gets two overlapping knobs, 1.8 pixels above and below the axis, drawn over the
    // ends of the shaft.
    for (Pt end : {Pt{4, 5}, Pt{16, 5}}) {
        inked(cr, [&] { pathEllipse(cr, end + Pt{0, -1.8}, 2.1, 2.1); }, look);
        inked(cr, [&] { pathEllipse(cr, end + Pt{0, 1.8}, 2.1, 2.1); }, look);
    }
}

void crosshair(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Pt c{16, 16};
    // The whole sight is drawn in wide dark ink and then again in thin red. This leaves a dark
    // border of (3.5 - 1.6) / 2 = 0.95 pixels along both sides of each line, visible on bright
    // ground. Doing both colours shape by shape would let the ink of the arms cut across the red
    // ring.
    for (int pass = 0; pass < 2; ++pass) {
        setColour(cr, pass == 0 ? withAlpha(ink, 0.8) : rgb(255, 50, 40));
        cairo_set_line_width(cr, pass == 0 ? 3.5 : 1.6);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, 9, 0, tau);
        cairo_stroke(cr);
        // The arms run from radius 5 to 14 and cross the ring at 9, leaving the middle open for
        // the dot.
        for (int k = 0; k < 4; ++k) {
            const Pt d{std::cos(k * pi / 2), std::sin(k * pi / 2)};
            cairo_move_to(cr, (c + d * 5).x, (c + d * 5).y);
            cairo_line_to(cr, (c + d * 14).x, (c + d * 14).y);
            cairo_stroke(cr);
        }
    }
    setColour(cr, rgb(255, 230, 200));
    cairo_new_path(cr);
    pathEllipse(cr, c, 1.3, 1.3);
    cairo_fill(cr);
}

// The barrel's body fills (13, 4) to (41, 34): the game's box for it.
void explosiveBarrel(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const Colour red = rgb(178, 34, 26);
    Look body = L(red, 1.0);
    body.shadow = 0.5;
    body.light = {-1, -0.2};
    // One pixel inside the box on every side, which leaves room for the rim.
    inked(cr, [&] { pathRoundedRect(cr, 14, 5, 26, 28, 3); }, body);
    for (double y : {11.0, 27.0})
        inked(cr, [&] { pathPolygon(cr, {{13.5, y - 1.5}, {40.5, y - 1.5}, {40.5, y + 1.5}, {13.5, y + 1.5}}); }, L(rgb(50, 44, 44), 0.7));
    // The lid is painted over the body's straight top edge, so the barrel reads as round.
    inked(cr, [&] { pathEllipse(cr, {27, 5.5}, 12.5, 2); }, L(darker(red, 0.2), 0.8));
    // A yellow flame warning, half scratched off.
    inked(cr, [&] { pathPolygon(cr, {{27, 13}, {33, 23}, {21, 23}}); }, L(rgb(240, 200, 40), 0.8));
    setColour(cr, ink);
    cairo_new_path(cr);
    pathBlob(cr, {{27, 16}, {29, 20}, {27, 21.5}, {25, 20}});
    cairo_fill(cr);
    setColour(cr, withAlpha(rgb(90, 50, 40), 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 31, 16);
    cairo_line_to(cr, 35, 19);
    cairo_stroke(cr);
}

// Explosions: sixteen 64 x 64 pictures row by row, a fireball that swells and then
// collapses into smoke and fades.
void explosionSheet(Canvas& canvas, bool broad)
{
    // The pixels are written straight to memory because every one has its own noise and colour.
    // The cells are 64 x 64 in a 4 x 4 grid, so the canvas must be at least 256 x 256 or the
    // writes run past its memory.
    unsigned char* data = canvas.data();
    // The two sheets use different seeds so that their outlines and sparks differ.
    const std::uint32_t seed = broad ? 901 : 902;
    for (int frame = 0; frame < 16; ++frame) {
        const double t = frame / 15.0;
        // grow reaches 1 at t = 0.3 for the broad blast, so frame 5 is its first at full size; the
        // compact one is full by frame 4.
        const double grow = broad ? std::min(1.0, t / 0.3) : std::min(1.0, t / 0.22);
        // The square root makes the swelling fast at first. Broad goes from 8 to 31 pixels: in
        // frame 1, grow is 0.22 and the radius is already about 18.8. Compact goes from 6 to 25.
        const double radius = broad ? 8 + 23 * std::sqrt(grow) : 6 + 19 * std::sqrt(grow);
        // Reaches zero from frame 12 on in the broad sheet and from frame 9 in the compact one.
        const double heat = std::max(0.0, 1 - t / (broad ? 0.75 : 0.6));   // fire gives way to smoke
        // Stays at 1 through frame 6 and then falls to 0 at frame 15, so the last cell is fully
        // transparent.
        const double fade = std::clamp((1 - t) / 0.55, 0.0, 1.0);           // everything thins out
        // Frame 6, for instance, is column 2 of row 1, so its cell starts at (128, 64).
        const int ox = (frame % 4) * 64, oy = (frame / 4) * 64;
        for (int py = 0; py < 64; ++py) {
            // The stride counts bytes and may include padding, so the offset is added to the byte
            // pointer before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(data + (oy + py) * canvas.stride());
            for (int px = 0; px < 64; ++px) {
                // Adding 0.5 measures from the pixel's centre. Offsets run from -31.5 to 31.5, so
                // the blast is centred exactly and the distance is never zero.
                const double dx = px + 0.5 - 32, dy = py + 0.5 - 32;
                // The broad blast is wider than tall.
                const double d = std::hypot(dx * (broad ? 0.78 : 1.0), dy * (broad ? 1.15 : 1.0));
                const double angle = std::atan2(dy, dx);
                // The noise is read along a circle rather than by the raw angle, so the outline
                // meets itself without a seam where atan2 jumps from pi to -pi. The small shift
                // per frame lets the ragged edge change gradually.
                const double ragged = radius * (0.82 + 0.3 * fbm(std::cos(angle) * 2 + 3, std::sin(angle) * 2 + 3 + frame * 0.15, seed, 3));
                // Moving the sample by 0.3 a frame, at 9 pixels to a unit, drifts the billows 2.7
                // pixels to the left each frame. The other seed keeps them from following the
                // outline's noise.
                const double billow = fbm(dx / 9 + frame * 0.3, dy / 9, seed + 5, 3);
                // Thinned out within the circle the picture holds, which the broad blast outgrows:
                // a blast grown large and turned would show the picture's sides as straight cuts.
                const double inCircle = std::clamp((32 - std::hypot(dx, dy)) / 8.0, 0.0, 1.0);
                // The outline softens over 3 pixels. The circle's factor is 1 up to 24 pixels from
                // the cell's centre, 0.5 at 28 and 0 at 32, so nothing reaches the neighbouring
                // cell.
                const double edge = std::clamp((ragged - d) / 3.0, 0.0, 1.0) * inCircle;
                if (edge <= 0) {
                    row[ox + px] = 0;
                    continue;
                }
                // 1 at the centre and 0 at the ragged outline. The lower bound of 1 keeps the
                // division sound should the outline shrink to almost nothing.
                const double inner = std::clamp(1 - d / std::max(1.0, ragged), 0.0, 1.0);
                // Temperature: hot in the middle while the blast is young.
                const double temperature = std::clamp(inner * 1.4 * heat + billow * 0.3 * heat, 0.0, 1.0);
                Colour smoke = mix(rgb(34, 30, 30), rgb(90, 84, 80), billow);
                // The three ramps share their end colours at 0.4 and 0.75, so there is no visible
                // step between them; changing one shared colour means changing its twin. A
                // temperature of 0.575 gives (0.575 - 0.4) / 0.35 = 0.5, halfway from orange to
                // yellow.
                Colour fire = temperature > 0.75 ? mix(rgb(255, 210, 90), rgb(255, 255, 230), (temperature - 0.75) * 4)
                              : temperature > 0.4 ? mix(rgb(230, 90, 20), rgb(255, 210, 90), (temperature - 0.4) / 0.35)
                                                  : mix(rgb(120, 30, 12), rgb(230, 90, 20), temperature / 0.4);
                // Smoke takes over from the outside in. At heat 0.6 the centre is still 0.9 fire
                // while the outline is down to 0.9 - 0.4 = 0.5.
                const double fireAmount = std::clamp(heat * 1.5 - (1 - inner) * 0.4, 0.0, 1.0);
                const Colour c = mix(smoke, fire, fireAmount);
                const double a = edge * fade * (0.75 + 0.25 * billow) * (fireAmount > 0.5 ? 1.0 : 0.9);
                // Cairo's 32-bit ARGB pixels hold colour already multiplied by alpha. With alpha
                // 0.5, a channel of 0.8 is stored as 102 beside an alpha of 128. The clamp keeps a
                // channel from exceeding its alpha or spilling into the next byte.
                const auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
                row[ox + px] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
            }
        }
    }
    // Cairo has to be told when a surface's pixels were changed directly. The sparks below are
    // drawn by cairo on these same pixels, so this call belongs between the two steps.
    canvas.dirty();
    // Sparks flying out of the young blasts.
    cairo_t* cr = canvas.cr();
    Dice dice(seed);
    // Frame 0 has no sparks, and the rest fade from about 0.89 opacity in frame 1 to 0.22 in frame
    // 7. Each frame draws fresh positions, so single sparks do not carry on from one picture to
    // the next.
    for (int frame = 1; frame < 8; ++frame) {
        const Pt c{(frame % 4) * 64 + 32.0, (frame / 4) * 64 + 32.0};
        for (int k = 0; k < (broad ? 8 : 12); ++k) {
            // The distance is scaled by 0.55 in frame 1, 0.8 in frame 2 and 1 from frame 3 on, so
            // the sparks move outwards. The limit of 29 keeps them inside their own cell, whose
            // sides are 32 from the centre.
            const double a = dice.uniform(0, tau), r = dice.uniform(14, 29) * std::min(1.0, frame / 4.0 + 0.3);
            const Pt p = c + Pt{std::cos(a) * r, std::sin(a) * r};
            setColour(cr, withAlpha(rgb(255, 230, 140), 1 - frame / 9.0));
            cairo_set_line_width(cr, 1.3);
            cairo_move_to(cr, p.x, p.y);
            // The streak trails back 3 pixels towards the centre, so it points along the spark's
            // flight.
            cairo_line_to(cr, p.x - std::cos(a) * 3, p.y - std::sin(a) * 3);
            cairo_stroke(cr);
        }
    }
}

// Fills in what all the items share and passes the path twice, as the output path and as the
// picture's name.
void item(Recipes& recipes, const std::string& path, int w, int h, std::function<void(Canvas&)> draw)
{
    addPicture(recipes, path, family, sources, path, w, h, std::move(draw));
}

}  // namespace

// The sizes here are the ones the painters' fixed coordinates were laid out for: cannonball, for
// one, centres on (10, 10) for its 20 x 20 picture. Only bloodDrop adapts to the canvas it is
// given. Painters that take further arguments are wrapped in lambdas to fit the single Canvas
// parameter.
void addItemRecipes(Recipes& recipes)
{
    item(recipes, "./images/bullets/plasma.png", 24, 24, plasma);
    item(recipes, "./images/bullets/fireball.png", 32, 32, fireball);
    item(recipes, "./images/bullets/smoke.png", 256, 128, smokePlume);
    item(recipes, "./images/bullets/cannonball.png", 20, 20, cannonball);
    item(recipes, "./images/bullets/darkguild_magic_a.png", 32, 32, [](Canvas& c) { darkMagic(c, true); });
    item(recipes, "./images/bullets/darkguild_magic_c.png", 32, 32, [](Canvas& c) { darkMagic(c, false); });
    item(recipes, "./images/powerups/ale.png", 32, 32, tankard);
    item(recipes, "./images/powerups/cigar.png", 32, 16, cigar);
    item(recipes, "./images/powerups/keg.png", 40, 40, keg);
    item(recipes, "./images/powerups/fireblaster.png", 48, 32, fireblaster);
    item(recipes, "./images/powerups/smoker.png", 48, 32, smoker);
    item(recipes, "./images/powerups/cannon.png", 48, 32, cannon);
    item(recipes, "./images/powerups/death_spreader.png", 48, 32, deathSpreader);
    // Each blood size has its own seed, so the drops differ in shape as well as in scale.
    item(recipes, "./images/particles/blood0.png", 8, 8, [](Canvas& c) { bloodDrop(c, 0.95, 1); });
    item(recipes, "./images/particles/blood1.png", 12, 12, [](Canvas& c) { bloodDrop(c, 0.9, 2); });
    item(recipes, "./images/particles/blood2.png", 16, 16, [](Canvas& c) { bloodDrop(c, 0.95, 3); });
    item(recipes, "./images/particles/blood2_big.png", 32, 32, bigGore);
    item(recipes, "./images/particles/bone.png", 20, 10, boneParticle);
    item(recipes, "./images/misc/crosshair.png", 32, 32, crosshair);
    item(recipes, "./images/misc/explosive_barrel.png", 54, 38, explosiveBarrel);
    item(recipes, "./images/explosions/broad.png", 256, 256, [](Canvas& c) { explosionSheet(c, true); });
    item(recipes, "./images/explosions/compact.png", 256, 256, [](Canvas& c) { explosionSheet(c, false); });
    // Nothing at all: the picture of the smoker's invisible hit squares.
    item(recipes, "./images/nothing.png", 8, 8, [](Canvas&) {});
}
