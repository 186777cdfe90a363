// Cutscene pictures, 640 x 480 (the game shows them at 0.8 above the caption). Painted with
// the game's own figures at large sizes, so the story's cast looks like the one in play.

#include "Figures.h"
#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const std::string family = "cutscenes";
constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;
// The scenes also place things with plain numbers made for this size, such as 320 for the middle,
// so changing W and H alone does not rescale them.
constexpr int W = 640, H = 480;

// Shadow, highlight and light direction keep the defaults of Look; only the fill and the rim vary
// here.
Look L(Colour c, double rim = 2.0)
{
    Look l;
    l.fill = c;
    l.rim = rim;
    return l;
}

// Paints the whole canvas, so it has to come before anything else in a scene. Below the horizon
// cairo extends the last stop, which leaves plain bottom colour there. The alpha of both colours
// is ignored.
void sky(cairo_t* cr, Colour top, Colour bottom, double horizon = H)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Fills from a wavy line down past the lower edge, hiding whatever was painted there before;
// scenes use this to cut off houses and figures behind a rise. The seed only picks the phases of
// the two sine waves, so the same seed repeats the same outline. The line strays at most 1.5 *
// wobble from y: 320 with a wobble of 6 stays within 311 and 329.
void ground(cairo_t* cr, double y, Colour colour, double wobble, unsigned seed)
{
    Dice dice(seed);
    const double a = dice.uniform(0, tau), b = dice.uniform(0, tau);
    setColour(cr, colour);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, H + 10);
    for (double x = -10; x <= W + 10; x += 8)
        cairo_line_to(cr, x, y + wobble * std::sin(x / 61 + a) + wobble * 0.5 * std::sin(x / 23 + b));
    cairo_line_to(cr, W + 10, H + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// x is the left wall and baseY the foot of the house. With baseY 322, w 70 and h 50, the wall ends
// at 272 and the roof peaks at 322 - 50 - 38.5 = 233.5. The roof is painted after the wall and
// starts 2 pixels lower, which covers the seam.
void house(cairo_t* cr, double x, double baseY, double w, double h, Colour wall, Colour roof, bool burning, bool lit)
{
    inked(cr, [&] { pathPolygon(cr, {{x, baseY}, {x, baseY - h}, {x + w, baseY - h}, {x + w, baseY}}); }, L(wall, 1.8));
    inked(cr, [&] { pathPolygon(cr, {{x - 8, baseY - h + 2}, {x + w / 2, baseY - h - w * 0.55}, {x + w + 8, baseY - h + 2}}); },
          L(roof, 1.8));
    setColour(cr, lit ? rgb(255, 200, 90) : rgb(30, 20, 20));
    cairo_rectangle(cr, x + w * 0.2, baseY - h * 0.7, w * 0.2, h * 0.25);
    cairo_fill(cr);
    setColour(cr, rgb(40, 26, 20));
    cairo_rectangle(cr, x + w * 0.58, baseY - h * 0.55, w * 0.24, h * 0.55);
    cairo_fill(cr);
    if (burning) {
        // Seeding from the position gives houses in a row different flames that still come out the
        // same on each run. x * 7 + w must not be negative, since converting a negative double to
        // unsigned is undefined.
        Dice dice(static_cast<unsigned>(x * 7 + w));
        for (int k = 0; k < 6; ++k) {
            const double fx = x + dice.uniform(0, w), fy = baseY - h - dice.uniform(-5, 25);
            const double r = dice.uniform(12, 26);
            // The gradient is clear at radius r and stays clear beyond it, so a flame fades out
            // before it reaches the blob's outline and shows no hard edge.
            cairo_pattern_t* fire = cairo_pattern_create_radial(fx, fy, 0, fx, fy, r);
            cairo_pattern_add_color_stop_rgba(fire, 0, 1, 0.9, 0.5, 1);
            cairo_pattern_add_color_stop_rgba(fire, 0.5, 1, 0.45, 0.1, 0.85);
            cairo_pattern_add_color_stop_rgba(fire, 1, 0.7, 0.1, 0.05, 0);
            cairo_set_source(cr, fire);
            cairo_new_path(cr);
            pathBlob(cr, {{fx - r, fy + r * 0.4}, {fx - r * 0.4, fy - r * 1.2}, {fx, fy - r * 2}, {fx + r * 0.5, fy - r * 1.1}, {fx + r, fy + r * 0.4}});
            cairo_fill(cr);
            cairo_pattern_destroy(fire);
        }
    }
}

// A villager: a simple figure, arms up when cheering.
void villager(cairo_t* cr, Pt feet, double s, Colour clothes, bool cheering, bool fallen, unsigned seed)
{
    // The seed settles skin, hat and, where used, arm height and the side he falls to. The last
    // two are drawn only when cheering or fallen, so changing a flag also shifts the later draws
    // and may change the hat for the same seed.
    Dice dice(seed);
    const Colour skin = mix(rgb(220, 170, 130), rgb(150, 100, 70), dice.uniform());
    cairo_save(cr);
    // From here on the feet are the origin and up is negative y. The head ends at -37, so a scale
    // of 1.6 makes a villager about 59 pixels tall without the hat.
    cairo_translate(cr, feet.x, feet.y);
    cairo_scale(cr, s, s);
    // The turn is about the feet, so a fallen villager lies to the left or right of the given
    // point, and the blood painted later turns with him.
    if (fallen)
        cairo_rotate(cr, dice.chance(0.5) ? pi / 2 : -pi / 2);
    limb(cr, {-3, -12}, {-4, 0}, 2.4, 2, L(darker(clothes, 0.4), 1.0));
    limb(cr, {3, -12}, {4, 0}, 2.4, 2, L(darker(clothes, 0.4), 1.0));
    inked(cr, [&] { pathBlob(cr, {{-6, -11}, {6, -11}, {5, -26}, {0, -28}, {-5, -26}}); }, L(clothes, 1.0));
    const double lift = cheering ? dice.uniform(-1, 1) : 0;
    // Both arms share one lift, which keeps the raised hands symmetrical. They come after the body
    // so that they lie over it.
    for (double side : {-1.0, 1.0}) {
        const Pt shoulder{side * 4.5, -25};
        const Pt hand = cheering ? Pt{side * (7 + lift), -38 - lift} : Pt{side * 6, -14};
        limb(cr, shoulder, hand, 1.7, 1.5, L(clothes, 1.0));
        inked(cr, [&] { pathEllipse(cr, hand, 1.8, 1.8); }, L(skin, 0.8));
    }
    inked(cr, [&] { pathEllipse(cr, {0, -32}, 4.5, 5); }, L(skin, 1.0));
    if (dice.chance(0.4))
        inked(cr, [&] { pathPolygon(cr, {{-5, -34}, {0, -41}, {5, -34}}); }, L(mix(clothes, rgb(90, 70, 50), 0.5), 0.8));
    if (fallen)
        bloodSplat(cr, {0, -20}, 9, seed, withAlpha(rgb(130, 10, 8), 0.9));
    cairo_restore(cr);
}

// Runs paint with the origin at the feet and one unit equal to scale pixels. A negative x scale
// flips the figure about its feet, so the same painter serves both directions. The restore keeps
// this transform from leaking into the rest of the scene.
void figure(cairo_t* cr, Pt feet, double scale, bool mirrored, const std::function<void()>& paint)
{
    cairo_save(cr);
    cairo_translate(cr, feet.x, feet.y);
    cairo_scale(cr, mirrored ? -scale : scale, scale);
    paint();
    cairo_restore(cr);
}

// c is the middle of the lower edge, not of the whole crown; the points rise to 11 * s above it
// and reach 9 * s to each side.
void crown(cairo_t* cr, Pt c, double s)
{
    inked(cr, [&] {
        pathPolygon(cr, {c + Pt{-8 * s, 0}, c + Pt{-9 * s, -9 * s}, c + Pt{-4.5 * s, -4 * s}, c + Pt{0, -11 * s},
                         c + Pt{4.5 * s, -4 * s}, c + Pt{9 * s, -9 * s}, c + Pt{8 * s, 0}});
    }, L(rgb(240, 196, 50), 1.6));
    setColour(cr, rgb(200, 30, 40));
    cairo_new_path(cr);
    pathEllipse(cr, c + Pt{0, -3 * s}, 1.5 * s, 1.5 * s);
    cairo_fill(cr);
}

void banner(cairo_t* cr, const std::string& text, Pt c, double w)
{
    // Text width is taken to grow in step with size, so one measurement at 19 is enough. The 30
    // pixels kept free cover the two 10 pixel notches and 5 more at each end. With w = 300, a text
    // 300 wide at size 19 shrinks to 19 * 270 / 300 = 17.1.
    const double size = std::min(19.0, 19.0 * (w - 30) / textWidth(cr, text, 19, true));
    // Stops with an error instead of painting tiny letters. For w = 300 this happens once the text
    // is wider than about 366 pixels at size 19; the message names the language so that the
    // translation can be found.
    if (size < 14)
        throw std::runtime_error("(" + speakingLanguage() + ") \"" + text + "\" does not fit its banner");
    inked(cr, [&] { pathPolygon(cr, {c + Pt{-w / 2, -16}, c + Pt{w / 2, -16}, c + Pt{w / 2 - 10, 0}, c + Pt{w / 2, 16}, c + Pt{-w / 2, 16}, c + Pt{-w / 2 + 10, 0}}); },
          L(rgb(160, 30, 30), 2));
    setColour(cr, rgb(250, 230, 180));
    cairo_new_path(cr);
    textPath(cr, text, c.x, c.y + 7, size, true, 0.5);
    cairo_fill(cr);
}

void vignette(cairo_t* cr, double strength)
{
    // The darkening starts 168 pixels from the centre and would reach full strength at 460.8. A
    // corner is only 400 away, so it gets about 79 percent of strength: 0.35 gives roughly 0.28.
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2.0, H / 2.0, H * 0.35, W / 2.0, H / 2.0, W * 0.72);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // A comic panel's border.
    setColour(cr, ink);
    cairo_set_line_width(cr, 8);
    // The line is centred on the canvas edge, so only 4 of its 8 pixels are visible. The scenes
    // call vignette last, because anything painted later would cover the border.
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_stroke(cr);
}

// Below y the last stop carries on at full strength, tinting everything down to the lower edge.
// The ground therefore has to be painted after this if it should keep its own colour.
void fireGlow(cairo_t* cr, double y, double strength)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 200, 0, y);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.4, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.1, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The old mage who brings the boomstick.
void mage(cairo_t* cr, Pt feet, double s, bool offering)
{
    cairo_save(cr);
    cairo_translate(cr, feet.x, feet.y);
    cairo_scale(cr, s, s);
    const Colour robe = rgb(50, 70, 140);
    inked(cr, [&] { pathPolygon(cr, {{-14, 0}, {-9, -40}, {-4, -50}, {6, -50}, {10, -40}, {15, 0}}); }, L(robe, 1.2));
    setColour(cr, rgb(220, 190, 80));
    cairo_set_line_width(cr, 1.2);
    // The trim lines spread with the robe: x * 1.6 takes them from -6 to -9.6 and from 2 to 3.2 at
    // the hem.
    for (double x : {-6.0, 2.0}) {
        cairo_move_to(cr, x, -44);
        cairo_line_to(cr, x * 1.6, 0);
        cairo_stroke(cr);
    }
    inked(cr, [&] { pathEllipse(cr, {1, -56}, 6, 7); }, L(rgb(226, 186, 150), 1.0));
    inked(cr, [&] { pathBlob(cr, {{-3, -54}, {6, -54}, {8, -44}, {3, -30}, {-1, -42}}); }, L(rgb(236, 236, 240), 1.0));
    // The hood goes over face and beard to frame them, and the eye comes after it.
    inked(cr, [&] { pathBlob(cr, {{-8, -54}, {-6, -64}, {2, -72}, {9, -62}, {8, -54}, {1, -60}}); }, L(darker(robe, 0.2), 1.0));
    setColour(cr, ink);
    cairo_new_path(cr);
    pathEllipse(cr, {4, -57}, 0.9, 0.9);
    cairo_fill(cr);
    Look staff = L(rgb(100, 70, 40), 1.0);
    limb(cr, {-11, 0}, {-13, -70}, 1.3, 1.3, staff);
    // Adds only the arm and hand reaching towards +x; the staff side looks the same either way.
    if (offering) {
        limb(cr, {5, -42}, {16, -38}, 2.2, 2.0, L(robe, 1.0));
        inked(cr, [&] { pathEllipse(cr, {17, -38}, 2.2, 2.2); }, L(rgb(226, 186, 150), 0.9));
    }
    cairo_restore(cr);
}

// A boomstick lying across offered hands, glowing.
void boomstick(cairo_t* cr, Pt c, double s, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // The angle is in radians, so 0.05 is just under 3 degrees.
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    // The halo goes first so that the gun lies on top of it. It is clear from 26 units outwards,
    // about 83 pixels at a scale of 3.2, so painting the whole canvas changes nothing beyond that.
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 26);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.7, 0.8, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.7, 0.8, 1, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    inked(cr, [&] { pathPolygon(cr, {{-16, 1.6}, {-16.5, -2.6}, {-3, -2.4}, {-2, 2.2}}); }, L(rgb(116, 72, 40), 0.9));
    inked(cr, [&] { pathPolygon(cr, {{6, -2.6}, {20, -2.4}, {20, 1.4}, {6, 1.6}}); }, L(rgb(122, 128, 138), 0.9));
    // The middle part runs from -4 to 7 and is painted after stock and barrel, covering the inner
    // ends of both.
    inked(cr, [&] { pathRoundedRect(cr, -4, -3.6, 11, 6.8, 1.5); }, L(rgb(66, 70, 80), 0.9));
    inked(cr, [&] { pathPolygon(cr, {{-1, -3.4}, {2, -7}, {5, -3.4}}); }, L(rgb(176, 196, 255), 0.8));
    cairo_restore(cr);
}

// Painted from back to front, like the scenes after it: there is no depth other than the order of
// calls, so moving a call changes what hides what.
void intro0(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    sky(cr, rgb(120, 150, 190), rgb(230, 210, 160), 330);
    ground(cr, 320, rgb(110, 120, 70), 6, 1);
    for (int i = 0; i < 5; ++i)
        house(cr, 20 + i * 130, 322, 70, 50, rgb(170, 140, 100), rgb(130, 60, 40), false, false);
    ground(cr, 360, rgb(96, 104, 60), 4, 2);
    // The platform and the new king, crowned over his horns.
    inked(cr, [&] { pathPolygon(cr, {{220, 380}, {420, 380}, {410, 330}, {230, 330}}); }, L(rgb(120, 80, 50)));
    // TRANSLATORS: a banner held up in the crowd of the first cutscene picture.
    banner(cr, _("VARROK FOR KING!"), {320, 38}, 300);
    figure(cr, {320, 330}, 3.6, false, [&] { paintHero(cr, 0, -10, 0, false); });
    // Placed by hand to suit the hero above: (330 - 98) / 3.6 puts it about 64 units over his
    // feet. A change to his position or scale needs this point worked out again.
    crown(cr, {322, 98}, 2.2);
    // The people.
    Dice dice(11);
    // Rows run from far to near, with larger villagers lower down, so nearer ones overlap those
    // behind. The middle row is shifted by 20 pixels so that heads do not line up.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 16; ++i) {
            const double x = 10 + i * 40 + dice.uniform(-10, 10) + (row % 2) * 20;
            const double y = 400 + row * 32 + dice.uniform(-4, 4);
            // Keeps the platform's front clear. Only the first row can be hit, as the second
            // starts at 432 - 4 = 428. The skip comes before the colour draw, so changing these
            // limits also changes the villagers that follow.
            if (x > 210 && x < 430 && y < 400)
                continue;
            // With 16 villagers to a row and seeds 20 apart, no two share a seed: the rows use 100
            // to 115, 120 to 135 and 140 to 155.
            villager(cr, {x, y}, 1.6 + row * 0.25, mix(rgb(100, 80, 60), rgb(60, 90, 120), dice.uniform()), true, false,
                     100 + row * 20 + i);
        }
    vignette(cr, 0.35);
}

void intro1(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    sky(cr, rgb(10, 14, 20), rgb(40, 90, 50), 360);
    // The sorcerer towers over the village, green light pouring from him.
    cairo_pattern_t* glow = cairo_pattern_create_radial(320, 170, 10, 320, 170, 320);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.6, 1, 0.5, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.2, 0.6, 0.2, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // His feet are at 470 but the ground painted next begins near 360, hiding roughly the lowest
    // 110 / 4.4 = 25 units. That makes him loom behind the village instead of standing in it.
    figure(cr, {320, 470}, 4.4, true, [&] { paintActor(cr, "darkguild", "magic"); });
    ground(cr, 360, rgb(20, 24, 22), 6, 3);
    for (int i = 0; i < 5; ++i)
        house(cr, 10 + i * 135, 362, 66, 46, rgb(60, 56, 50), rgb(40, 30, 30), false, true);
    ground(cr, 410, rgb(12, 14, 12), 5, 4);
    // His army marches in.
    const char* kinds[] = {"skarvel", "longmoan", "skarvel", "bitter", "longmoan", "skarvel", "longmoan"};
    // Read together with kinds by index, so both lists need seven entries, and a frame has to
    // belong to the kind at the same place.
    const char* frames[] = {"run1", "walk1", "run3", "walk2", "walk3", "run0", "walk0"};
    for (int i = 0; i < 7; ++i)
        figure(cr, {40.0 + i * 90, 470}, std::string(kinds[i]) == "bitter" ? 1.7 : 2.0, true,
               [&] { paintActor(cr, kinds[i], frames[i]); });
    vignette(cr, 0.5);
}

void intro2(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    sky(cr, rgb(40, 8, 8), rgb(220, 90, 30), 360);
    for (int i = 0; i < 5; ++i)
        house(cr, 10 + i * 135, 340, 70, 52, rgb(50, 34, 28), rgb(30, 20, 18), true, false);
    // Called after the houses and before the ground, so sky and houses catch the glow while the
    // ground stays dark.
    fireGlow(cr, 340, 0.4);
    ground(cr, 338, rgb(40, 18, 14), 5, 5);
    Dice dice(12);
    // Braces evaluate their values from left to right, so x is drawn before y whatever the
    // compiler. The bodies are not sorted by depth; later ones simply cover earlier ones.
    for (int i = 0; i < 12; ++i)
        villager(cr, {dice.uniform(20, 620), dice.uniform(370, 440)}, 1.5, rgb(90, 70, 60), false, true, 200 + i);
    // A crown in the mud.
    crown(cr, {520, 420}, 2.0);
    // The Varrok, fists clenched, seeing red.
    figure(cr, {200, 500}, 5.4, false, [&] { paintHero(cr, 2, 15, 0, false); });
    setColour(cr, withAlpha(rgb(255, 40, 20), 0.9));
    for (int k = 0; k < 5; ++k) {
        cairo_set_line_width(cr, 3);
        // Five rays fan out around straight up in steps of 0.35 radians, about 20 degrees. The
        // middle one, k = 2, runs from y 60 to y 30 above the point (210, 190).
        const double a = -pi / 2 + (k - 2) * 0.35;
        cairo_move_to(cr, 210 + std::cos(a) * 130, 190 + std::sin(a) * 130);
        cairo_line_to(cr, 210 + std::cos(a) * 160, 190 + std::sin(a) * 160);
        cairo_stroke(cr);
    }
    vignette(cr, 0.55);
}

void intro3(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // Inside the hut: dark planks; the door open on a night of torches.
    sky(cr, rgb(40, 28, 22), rgb(70, 48, 34));
    setColour(cr, rgb(30, 20, 16));
    for (int x = 0; x < W; x += 48) {
        cairo_rectangle(cr, x, 0, 2, H);
        cairo_fill(cr);
    }
    // Gradient, torches, door frame and mage are all placed from these values; the thugs' height
    // of 400 and the ground at 420 are separate numbers that must be moved along with dbottom.
    const double dx = 360, dw = 180, dtop = 90, dbottom = 420;
    cairo_pattern_t* outside = cairo_pattern_create_linear(0, dtop, 0, dbottom);
    cairo_pattern_add_color_stop_rgb(outside, 0, 0.05, 0.06, 0.12);
    cairo_pattern_add_color_stop_rgb(outside, 1, 0.35, 0.18, 0.1);
    cairo_set_source(cr, outside);
    cairo_rectangle(cr, dx, dtop, dw, dbottom - dtop);
    cairo_fill(cr);
    cairo_pattern_destroy(outside);
    // Thugs with torches outside.
    for (int i = 0; i < 3; ++i) {
        const double x = dx + 30 + i * 60;
        villager(cr, {x, 400}, 2.0, rgb(30, 26, 28), false, false, 300 + i);
        // The last torch is centred on 524 and its circle ends at 546, past the opening's edge at
        // 540. The door frame is painted afterwards and covers up to 547, which hides the overlap.
        cairo_pattern_t* torch = cairo_pattern_create_radial(x + 14, 300, 0, x + 14, 300, 22);
        cairo_pattern_add_color_stop_rgba(torch, 0, 1, 0.8, 0.4, 1);
        cairo_pattern_add_color_stop_rgba(torch, 1, 1, 0.4, 0.1, 0);
        cairo_set_source(cr, torch);
        cairo_new_path(cr);
        pathEllipse(cr, {x + 14, 300}, 22, 22);
        cairo_fill(cr);
        cairo_pattern_destroy(torch);
    }
    setColour(cr, rgb(90, 60, 40));
    cairo_set_line_width(cr, 14);
    cairo_rectangle(cr, dx, dtop, dw, dbottom - dtop);
    cairo_stroke(cr);
    // Without wobble this is a straight floor. It covers the part of the frame's lower bar below
    // 420.
    ground(cr, 420, rgb(50, 36, 28), 0, 6);
    // The mage in the doorway holds out the boomstick; the Varrok stares.
    mage(cr, {dx + 90, 425}, 4.4, true);
    boomstick(cr, {dx + 26, 262}, 3.2, 0.05);
    figure(cr, {150, 470}, 4.8, false, [&] { paintHero(cr, 0, 0, 0, false); });
    vignette(cr, 0.45);
}

void intro4(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // Close on the hero cocking his new gun; the crystal lights his grin.
    sky(cr, rgb(16, 12, 20), rgb(60, 40, 60));
    cairo_pattern_t* glow = cairo_pattern_create_radial(360, 200, 10, 360, 200, 300);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.6, 0.7, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.3, 0.3, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // The feet lie 280 pixels below the canvas, so whatever is less than 280 / 10.5, about 27
    // units, above them is cut off. This crop is what makes the close-up.
    figure(cr, {290, 760}, 10.5, false, [&] { paintHero(cr, 0, -32); });
    vignette(cr, 0.5);
}

void intro5(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    sky(cr, rgb(60, 6, 8), rgb(250, 120, 40), 380);
    // Speed lines.
    Dice dice(15);
    // The lines reach down to 460, but the ground painted after them hides those below its outline
    // near 400.
    for (int i = 0; i < 40; ++i) {
        const double y = dice.uniform(20, 460), x = dice.uniform(-100, 500);
        setColour(cr, withAlpha(rgb(255, 230, 200), dice.uniform(0.15, 0.4)));
        cairo_set_line_width(cr, dice.uniform(1, 4));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.uniform(80, 220), y);
        cairo_stroke(cr);
    }
    ground(cr, 400, rgb(40, 16, 12), 8, 7);
    const char* kinds[] = {"badbrother", "longmoan", "skarvel", "amazongirl"};
    const char* frames[] = {"hammer0", "walk1", "run2", "attack0"};
    // Odd entries stand 12 pixels lower to break up the row, and the first kind gets a smaller
    // scale than the rest.
    for (int i = 0; i < 4; ++i)
        figure(cr, {430.0 + i * 55, 405.0 + (i % 2) * 12}, i == 0 ? 1.8 : 2.3, true, [&] { paintActor(cr, kinds[i], frames[i]); });
    // The Varrok leaps in, gun blazing.
    figure(cr, {190, 400}, 5.2, false, [&] { paintHero(cr, 1, -4); });
    // Set by hand for the hero above, about 35 units in front of his feet and 44 above them at a
    // scale of 5.2; moving or scaling him means moving this too. It is opaque at its centre, so it
    // is painted over the figures.
    cairo_pattern_t* flash = cairo_pattern_create_radial(370, 170, 0, 370, 170, 60);
    cairo_pattern_add_color_stop_rgba(flash, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(flash, 0.3, 0.75, 0.8, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(flash, 1, 0.6, 0.6, 1, 0);
    cairo_set_source(cr, flash);
    cairo_paint(cr);
    cairo_pattern_destroy(flash);
    vignette(cr, 0.4);
}

void babes(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // Three amazons by a campfire under a red moon.
    sky(cr, rgb(24, 6, 20), rgb(120, 40, 60), 380);
    // The bright disc fades within 0.3 * 140 = 42 pixels, and the rest of the radius is a faint
    // halo.
    cairo_pattern_t* moon = cairo_pattern_create_radial(500, 110, 0, 500, 110, 140);
    cairo_pattern_add_color_stop_rgba(moon, 0, 1, 0.6, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(moon, 0.3, 1, 0.4, 0.4, 0.4);
    cairo_pattern_add_color_stop_rgba(moon, 1, 1, 0.3, 0.3, 0);
    cairo_set_source(cr, moon);
    cairo_paint(cr);
    cairo_pattern_destroy(moon);
    ground(cr, 390, rgb(30, 14, 20), 6, 8);
    const char* frames[] = {"idle0", "attack0", "idle1"};
    for (int i = 0; i < 3; ++i)
        figure(cr, {170.0 + i * 150, 440.0 + (i == 1 ? 10 : 0)}, 5.0, i == 2, [&] { paintActor(cr, "amazongirl", frames[i]); });
    // A heart drawn in blood on the ground.
    setColour(cr, withAlpha(rgb(170, 10, 20), 0.85));
    cairo_new_path(cr);
    // Two mirrored curves: from the tip at (320, 470) up the left side to the notch at (320, 430),
    // then back down the right.
    cairo_move_to(cr, 320, 470);
    cairo_curve_to(cr, 260, 440, 280, 410, 320, 430);
    cairo_curve_to(cr, 360, 410, 380, 440, 320, 470);
    cairo_fill(cr);
    vignette(cr, 0.45);
}

}  // namespace

// Registers one picture for each scene by handing over its painter. The kinds listed as sources
// have to match those the scenes pass to paintActor; a kind left out would not cause a repaint
// when its figure changes.
void addCutsceneRecipes(Recipes& recipes)
{
    // Painted with the game's figures, so remade when the hero or these kinds change.
    const std::vector<std::string> sources =
        withCore(actorSources({"amazongirl", "badbrother", "bitter", "darkguild", "longmoan", "skarvel"}),
                 {"Cutscenes.cpp", "Figures.h", "Hero.cpp"});
    // The name serves both as the recipe's name and as the file name, so intro0 becomes
    // ./images/cutscenes/intro0.png. A further scene that puts translated text in its picture must
    // also take the every-language branch below.
    const std::pair<const char*, void (*)(Canvas&)> scenes[] = {{"intro0", intro0}, {"intro1", intro1}, {"intro2", intro2},
                                                                {"intro3", intro3}, {"intro4", intro4}, {"intro5", intro5},
                                                                {"babes", babes}};
    for (const auto& [name, paint] : scenes) {
        const std::string path = std::string("./images/cutscenes/") + name + ".png";
        // Only the first carries words, on its banner.
        if (paint == intro0)
            addPictureInEveryLanguage(recipes, path, family, sources, name, W, H, paint);
        else
            addPicture(recipes, path, family, sources, name, W, H, paint);
    }
}
