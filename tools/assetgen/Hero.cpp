// The Varrok: a horned barbarian with a mage-made boomstick. Drawn in three parts, as the
// game assembles him: the body (legs and torso, feet on the bottom row), the head (turned by
// the game about a point 3 pixels below its centre, placed 54 pixels above the feet) and the
// gun with his arms (turned about its middle at shoulder height, muzzle 22 pixels ahead).

#include "Figures.h"
#include "Pictures.h"
#include "Rig.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the hero as layers of inked shapes, where whatever is drawn later covers what came
// before. The body goes from a run phase through a pose to a solved skeleton, which the leg and
// torso painters follow in figure coordinates. The head and the gun are painted in their own
// picture coordinates, so the same code serves both uses: addHeroRecipes registers each part as a
// separate picture, and paintHero places the parts together with cairo transforms. Nothing but
// constants is shared between calls.
const std::vector<std::string> sources = {"Hero.cpp", "Rig.cpp", "Rig.h", "Pictures.h"};
const std::string family = "hero";

constexpr int bodyW = 40, bodyH = 52;
constexpr int headSize = 32;
// The gun turns about x = 28 and its muzzle is at x = 50, which leaves 6 pixels for the flash in
// gun_fire.png.
constexpr int gunW = 56, gunH = 24;

const Colour skin = rgb(214, 158, 112);
const Colour trousers = rgb(78, 60, 54);
const Colour boot = rgb(60, 42, 32);
const Colour fur = rgb(158, 134, 98);
const Colour belt = rgb(52, 36, 28);
const Colour bone = rgb(230, 222, 196);
const Colour strap = rgb(104, 66, 42);
const Colour beard = rgb(176, 72, 30);
const Colour steel = rgb(122, 128, 138);
const Colour darkSteel = rgb(66, 70, 80);
const Colour wood = rgb(116, 72, 40);
const Colour glow = rgb(176, 196, 255);

// Only fill and rim are set; the other fields of Look keep their defaults.
Look look(Colour c, double rim = 1.1)
{
    Look l;
    l.fill = c;
    l.rim = rim;
    return l;
}

// The same proportions go to solve and to drawLeg, so the boot is drawn to the foot size the
// skeleton was solved with.
Proportions heroBody()
{
    Proportions p;
    p.thigh = 11;
    p.shin = 10.5;
    p.footLength = 6.5;
    p.footHeight = 2.5;
    p.torso = 22;
    p.hipSpread = 3;
    return p;
}

// Leg 0 is the far one and is darkened by 0.28. The parts go from the thigh down, then the cuff
// last, because it hides the seam between trousers and boot.
void drawLeg(cairo_t* cr, const Skeleton& s, int i, const Proportions& body)
{
    const double shade = i == 0 ? 0.28 : 0.0;
    const Pt hip = s.hipJoint[i], knee = s.knee[i], ankle = s.ankle[i];
    limb(cr, hip, knee, 4.2, 3.4, look(darker(trousers, shade)));
    // The boot covers the lower shin; a fur cuff tops it.
    const Pt cuff = lerp(knee, ankle, 0.35);
    limb(cr, knee, cuff, 3.3, 3.2, look(darker(trousers, shade)));
    const double a = (s.footAngle[i]) * 3.14159265 / 180;
    // y grows downwards, so a positive foot angle points the toes down. At 25 degrees the toe lies
    // about 5.9 ahead of the ankle and 4.0 below it, while the heel keeps a fixed offset from the
    // ankle.
    const Pt forward{std::cos(a), std::sin(a)};
    const Pt heel = ankle + Pt{-2.2, body.footHeight * 0.5};
    const Pt toe = ankle + forward * body.footLength + Pt{0, body.footHeight * 0.5};
    inked(cr,
          [&] {
              pathBlob(cr, {cuff + Pt{-3.2, 0}, cuff + Pt{3.2, 0}, ankle + Pt{2.8, -1}, toe + Pt{0.5, -1.2},
                            toe + Pt{0.5, 0.9}, heel + Pt{0, 0.9}, heel + Pt{-0.6, -1.2}});
          },
          look(darker(boot, shade)));
    inked(cr, [&] { pathEllipse(cr, cuff, 4.2, 2.2, limbAngle(knee, ankle) * -1); }, look(darker(fur, shade), 0.9));
}

void drawTorso(cairo_t* cr, const Skeleton& s)
{
    const Pt H = s.hip, N = s.neckBase;
    // Unit vector from hip to neck; the two points must differ, or this divides by zero.
    const Pt axis = (N - H) * (1.0 / length(N - H));
    // Perpendicular to the axis, towards the front: an upright axis of (0, -1) gives (1, 0).
    const Pt f{-axis.y, axis.x};
    // Gives a point by height above the hip and distance forward. Every torso shape goes through
    // it, so they all tilt together when the body leans.
    auto at = [&](double up, double fwd) { return H + axis * up + f * fwd; };
    const double len = length(N - H);
    // Neck first, so the chest overlaps its base.
    limb(cr, N + axis * -1, N + axis * 5 + f * 0.5, 3.0, 2.8, look(skin));
    inked(cr,
          [&] {
              pathBlob(cr, {at(-1, -5), at(-1, 5.5), at(len * 0.35, 6.2), at(len * 0.68, 8.2), at(len * 0.93, 6.5),
                            at(len + 0.5, 1.5), at(len + 0.5, -3.5), at(len * 0.9, -8.5), at(len * 0.55, -6.8),
                            at(len * 0.25, -5.6)});
          },
          look(skin));
    cairo_save(cr);
    // Muscle lines: the pectoral and two rows of abdominals.
    setColour(cr, withAlpha(ink, 0.55));
    cairo_set_line_width(cr, 0.7);
    // The line widths and colour set here are undone by the restore below, so they do not leak
    // into the strap and fur.
    cairo_move_to(cr, at(len * 0.66, 1.5).x, at(len * 0.66, 1.5).y);
    cairo_curve_to(cr, at(len * 0.6, 4).x, at(len * 0.6, 4).y, at(len * 0.62, 7).x, at(len * 0.62, 7).y,
                   at(len * 0.68, 8).x, at(len * 0.68, 8).y);
    cairo_stroke(cr);
    for (double up : {len * 0.28, len * 0.42}) {
        cairo_move_to(cr, at(up, 2.5).x, at(up, 2.5).y);
        cairo_line_to(cr, at(up, 5.5).x, at(up, 5.5).y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Leather strap across the chest, from the far shoulder to the near hip.
    inked(cr, [&] { pathPolygon(cr, {at(len - 1, -6), at(len + 0.5, -3.5), at(2, 6), at(-0.5, 4)}); }, look(strap, 0.8));
    // Fur on the far shoulder.
    inked(cr,
          [&] {
              pathBlob(cr, {at(len - 3, -9), at(len + 2.5, -7), at(len + 2, -1), at(len - 2.5, 0.5), at(len - 5, -4)});
          },
          look(fur, 1.0));
    // Belt with a skull buckle.
    inked(cr, [&] { pathPolygon(cr, {at(-1.5, -5.6), at(-1.5, 5.8), at(3, 6.0), at(3, -5.8)}); }, look(belt, 0.9));
    const Pt buckle = at(0.8, 4.2);
    inked(cr, [&] { pathEllipse(cr, buckle, 2.3, 2.1); }, look(bone, 0.7));
    setColour(cr, ink);
    // cairo_fill fills the whole current path, so it is emptied first; both eye sockets then go in
    // a single fill.
    cairo_new_path(cr);
    pathEllipse(cr, buckle + Pt{-0.8, -0.2}, 0.55, 0.6);
    pathEllipse(cr, buckle + Pt{0.8, -0.2}, 0.55, 0.6);
    cairo_fill(cr);
}

// Running poses: phase p in [0, 1); the two legs are half a cycle apart.
Pose runPose(double p)
{
    constexpr double tau = 6.28318530718;
    Pose pose;
    pose.lean = 9;
    for (int i = 0; i < 2; ++i) {
        // Leg 0 is half a cycle ahead of leg 1. At p = 0.25 the near thigh is at +34 degrees and
        // the far one at -34, the widest stride.
        const double q = p + (i == 0 ? 0.5 : 0.0);
        const double thigh = 34 * std::sin(tau * q);
        // The cosine is positive while the thigh swings forward. It is clamped at 0 for the
        // backward stroke, so that stroke adds no swing bend to the knee.
        const double forwardSwing = std::max(0.0, std::cos(tau * q));
        pose.legs[i].thigh = thigh;
        // The knee keeps at least 12 degrees of bend and folds to 90 as the thigh passes under the
        // body on its way forward. A trailing thigh adds 20, so at q = 0.75 the knee is at 32.
        pose.legs[i].knee = 12 + 78 * forwardSwing * forwardSwing + (thigh < -10 ? 20 : 0);
        // The trailing test comes first, so toes still point down just after push-off: at q =
        // 11/12 the thigh is at -17 and the foot gets 25, although the forward swing is already
        // 0.87.
        pose.legs[i].foot = thigh < -15 ? 25 : (forwardSwing > 0.6 ? -10 : 0);
    }
    return pose;
}

// In figure-local coordinates: feet at (0, 0).
void paintBody(cairo_t* cr, int frame)
{
    // run0 doubles as the standing picture, run1 as the airborne one.
    const Proportions body = heroBody();
    // Six frames step through one full cycle, starting at the widest stride. The phase passes 1
    // from frame 5 on, which is harmless because sine and cosine repeat.
    const Pose pose = runPose(0.25 + frame / 6.0);
    const Skeleton s = solve(body, pose);
    // Far leg, torso, near leg: this order makes the torso hide the far hip and the near leg
    // overlap the belt.
    drawLeg(cr, s, 0, body);
    drawTorso(cr, s);
    drawLeg(cr, s, 1, body);
}

// normal and cheat share the horns and helmet, while party replaces both with a hat.
enum class HeadKind { normal, cheat, party };

void drawHorn(cairo_t* cr, Pt base, Pt tip, double bend, double width, double shade)
{
    // A curved tapering horn: a quadratic curve thickened by hand.
    const Pt mid = lerp(base, tip, 0.5);
    const Pt d = tip - base;
    const Pt n{-d.y / length(d), d.x / length(d)};
    // The sign of bend picks the side the horn bows to, and the curve's middle moves by half of
    // it. For the far horn, from (11, 12) to (4, 2.5) with bend -3.5, the control point is about
    // (4.7, 9.3), so the horn sweeps outwards before rising. Base and tip must differ.
    const Pt ctrl = mid + n * bend;
    std::vector<Pt> left, right;
    for (int k = 0; k <= 10; ++k) {
        const double t = k / 10.0;
        const Pt p = base * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + tip * (t * t);
        // The curve's derivative, used for direction only; its normal sets the two edges off from
        // the centre line.
        const Pt q = (ctrl - base) * (2 * (1 - t)) + (tip - ctrl) * (2 * t);
        const Pt nn{-q.y / length(q), q.x / length(q)};
        // Half the thickness, tapering to 0.3 instead of 0 so the tip stays blunt: a width of 2.4
        // runs from 2.7 to 0.3.
        const double w = width * (1 - t) + 0.3;
        left.push_back(p + nn * w);
        right.push_back(p - nn * w);
    }
    std::vector<Pt> outline = left;
    // The right edge is added backwards, so the outline runs up one side and down the other. In
    // forward order the polygon would cross itself.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    inked(cr, [&] { pathPolygon(cr, outline); }, look(darker(bone, shade), 1.0));
    // Dark bands towards the tip.
    setColour(cr, withAlpha(darker(rgb(120, 96, 70), shade), 0.8));
    cairo_set_line_width(cr, 0.8);
    // Repeats the curve and width formulas from above; keep them the same, or the bands will not
    // end on the horn's edges.
    for (double t : {0.45, 0.65}) {
        const Pt p = base * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + tip * (t * t);
        const Pt q = (ctrl - base) * (2 * (1 - t)) + (tip - ctrl) * (2 * t);
        const Pt nn{-q.y / length(q), q.x / length(q)};
        const double w = width * (1 - t) + 0.3;
        cairo_move_to(cr, (p + nn * w).x, (p + nn * w).y);
        cairo_line_to(cr, (p - nn * w).x, (p - nn * w).y);
        cairo_stroke(cr);
    }
}

// In the head picture's coordinates: the skull's centre at (16, 16).
void paintHead(cairo_t* cr, HeadKind kind)
{
    // The skull's centre is the picture's centre; the neck meets it 3 pixels lower.
    const Pt c{16, 16};
    // The far horn goes first so that the face and helmet cover its root, and it is darker to set
    // it back.
    if (kind != HeadKind::party)
        drawHorn(cr, c + Pt{-5, -4}, c + Pt{-12, -13.5}, -3.5, 2.4, 0.3);
    // Beard behind the jaw, falling onto the chest.
    inked(cr,
          [&] {
              pathBlob(cr, {c + Pt{-4.5, 1}, c + Pt{2, 3.5}, c + Pt{6.5, 4}, c + Pt{5.5, 9}, c + Pt{1, 12.5},
                            c + Pt{-3, 11}, c + Pt{-5.5, 6}});
          },
          look(kind == HeadKind::cheat ? rgb(236, 150, 190) : beard));
    // Face.
    inked(cr,
          [&] {
              pathBlob(cr, {c + Pt{-5.5, -4}, c + Pt{4, -5}, c + Pt{7.5, -1}, c + Pt{8.6, 1.6}, c + Pt{7.2, 3.2},
                            c + Pt{6.8, 5.6}, c + Pt{2.5, 6.5}, c + Pt{-3.5, 5}, c + Pt{-6, 1}});
          },
          look(skin));
    // Ear.
    inked(cr, [&] { pathEllipse(cr, c + Pt{-2.2, 1.2}, 1.5, 2.1); }, look(darker(skin, 0.1), 0.8));
    // Beard over the jaw line and the moustache.
    inked(cr,
          [&] {
              pathBlob(cr, {c + Pt{-1, 3}, c + Pt{3, 3.6}, c + Pt{7.4, 3.2}, c + Pt{7.4, 5.4}, c + Pt{4.5, 8.5},
                            c + Pt{0, 7.2}});
          },
          look(kind == HeadKind::cheat ? rgb(236, 150, 190) : beard, 0.8));
    if (kind == HeadKind::cheat) {
        // Lipstick.
        setColour(cr, rgb(220, 30, 90));
        cairo_new_path(cr);
        pathEllipse(cr, c + Pt{6.4, 4.1}, 1.6, 0.9);
        cairo_fill(cr);
    }
    // Eye: a white slit under a furious brow.
    setColour(cr, rgb(250, 246, 230));
    cairo_new_path(cr);
    pathEllipse(cr, c + Pt{4.4, -0.6}, 1.5, 0.9, -10);
    cairo_fill(cr);
    setColour(cr, ink);
    cairo_new_path(cr);
    pathEllipse(cr, c + Pt{5.0, -0.5}, 0.6, 0.75);
    cairo_fill(cr);
    // The brow falls from the temple towards the nose, which gives the scowl.
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, c.x + 2.0, c.y - 3.1);
    cairo_line_to(cr, c.x + 6.8, c.y - 1.3);
    cairo_stroke(cr);
    if (kind == HeadKind::cheat) {
        // Long lashes.
        cairo_set_line_width(cr, 0.6);
        // The source is still the ink set for the pupil, so the lashes only change the line width.
        for (double dx : {3.4, 4.6, 5.8}) {
            cairo_move_to(cr, c.x + dx, c.y - 1.2);
            cairo_line_to(cr, c.x + dx + 0.6, c.y - 3.0);
            cairo_stroke(cr);
        }
    }

    if (kind == HeadKind::party) {
        // A striped party hat instead of the helmet.
        const std::vector<Pt> cone = {c + Pt{-6.5, -3.5}, c + Pt{5.5, -4.5}, c + Pt{-3, -15.5}};
        inked(cr, [&] { pathPolygon(cr, cone); }, look(rgb(60, 170, 220)));
        cairo_save(cr);
        cairo_new_path(cr);
        pathPolygon(cr, cone);
        // Keeps the stripes inside the cone, since their lines run well past both sides. A cairo
        // clip can only be narrowed, so the restore below is what lets the pompom be drawn outside
        // it.
        cairo_clip(cr);
        setColour(cr, rgb(250, 220, 60));
        cairo_set_line_width(cr, 1.8);
        // Each stripe climbs 5 pixels across the hat and sits 3.5 above the one before.
        for (int k = 0; k < 4; ++k) {
            cairo_move_to(cr, c.x - 10, c.y - 3 - k * 3.5);
            cairo_line_to(cr, c.x + 10, c.y - 8 - k * 3.5);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        inked(cr, [&] { pathEllipse(cr, c + Pt{-3, -15.5}, 2.0, 2.0); }, look(rgb(240, 60, 80), 0.8));
        // Leaves out the helmet, the near horn and the bow.
        return;
    }
    // Helmet dome and rim.
    inked(cr,
          [&] {
              pathBlob(cr, {c + Pt{-6.5, -2.2}, c + Pt{-6, -7}, c + Pt{-1, -10.3}, c + Pt{4.5, -8.8}, c + Pt{7.2, -4.8},
                            c + Pt{7.4, -2.6}});
          },
          look(steel));
    inked(cr, [&] { pathPolygon(cr, {c + Pt{-7, -3.6}, c + Pt{8, -4.4}, c + Pt{8.2, -2.2}, c + Pt{-7, -1.6}}); },
          look(darkSteel, 0.9));
    // Rivets.
    setColour(cr, lighter(steel, 0.5));
    for (double dx : {-4.0, 0.0, 4.0}) {
        cairo_new_path(cr);
        // Heights run from -2.7 at the back to -3.1 at the front, following the slope of the rim.
        pathEllipse(cr, c + Pt{dx, -2.9 - dx * 0.05}, 0.55, 0.55);
        cairo_fill(cr);
    }
    // Drawn after the helmet so that its root sits on the dome. The tip is at (27.5, 2), close to
    // the picture's top edge, so there is little room to lengthen it.
    drawHorn(cr, c + Pt{3.8, -6.5}, c + Pt{11.5, -14}, 3.2, 2.5, 0.0);
    if (kind == HeadKind::cheat) {
        // A pink bow on the helmet.
        inked(cr, [&] { pathPolygon(cr, {c + Pt{-1, -9.8}, c + Pt{-6, -13}, c + Pt{-6, -7.5}}); }, look(rgb(245, 120, 180), 0.8));
        inked(cr, [&] { pathPolygon(cr, {c + Pt{-1, -9.8}, c + Pt{4, -13.5}, c + Pt{4.2, -8}}); }, look(rgb(245, 120, 180), 0.8));
        inked(cr, [&] { pathEllipse(cr, c + Pt{-1, -9.8}, 1.5, 1.5); }, look(rgb(220, 70, 140), 0.8));
    }
}

// firing is front with a muzzle flash added; back is darker and has its arms behind the gun.
enum class GunKind { front, back, firing };

// In the gun picture's coordinates: the pivot at its middle.
void paintGun(cairo_t* cr, GunKind kind)
{
    // The game starts the shots 2 pixels below the gun's middle, so the barrel sits there,
    // and the gun rides under the beard rather than across the face.
    const Pt pivot{gunW / 2.0, gunH / 2.0 + 2};
    const double shade = kind == GunKind::back ? 0.35 : 0.0;
    // Applies the shade to every part, so the back view darkens evenly without separate colours.
    auto L = [&](Colour c, double rim = 1.0) { return look(darker(c, shade), rim); };
    // The muzzle is 22 pixels ahead of the pivot.
    const double muzzle = pivot.x + 22;

    // These arms must come before the gun, which then covers them; the other views draw theirs
    // afterwards.
    if (kind == GunKind::back) {
        // Seen from behind the body the arms are in shadow, behind the gun.
        limb(cr, pivot + Pt{1, -1}, pivot + Pt{4, 7}, 2.7, 2.4, L(skin));
        limb(cr, pivot + Pt{4, 7}, pivot + Pt{12, 2.8}, 2.4, 2.1, L(skin));
    }
    // Stock.
    inked(cr,
          [&] {
              pathPolygon(cr, {pivot + Pt{-16, 1.6}, pivot + Pt{-16.5, -2.6}, pivot + Pt{-3, -2.4}, pivot + Pt{-2, 2.2},
                               pivot + Pt{-9, 1.4}});
          },
          L(wood));
    // Barrel with a flared muzzle.
    inked(cr, [&] { pathPolygon(cr, {pivot + Pt{6, -2.6}, {muzzle - 2.5, pivot.y - 2.4}, {muzzle - 2.5, pivot.y + 1.4}, pivot + Pt{6, 1.6}}); },
          L(steel));
    // Starts 0.7 behind the barrel's end, so the two shapes overlap and leave no gap.
    inked(cr,
          [&] {
              pathPolygon(cr, {{muzzle - 3.2, pivot.y - 2.8}, {muzzle, pivot.y - 3.8}, {muzzle, pivot.y + 2.8},
                               {muzzle - 3.2, pivot.y + 1.8}});
          },
          L(darkSteel));
    // Receiver and grip.
    inked(cr, [&] { pathRoundedRect(cr, pivot.x - 4, pivot.y - 3.6, 11, 6.8, 1.5); }, L(darkSteel));
    inked(cr, [&] { pathPolygon(cr, {pivot + Pt{-1, 2}, pivot + Pt{2.5, 2}, pivot + Pt{1.2, 7.5}, pivot + Pt{-2.2, 7}}); },
          L(wood, 0.9));
    // The mages' crystal, glowing.
    cairo_save(cr);
    // Painted before the crystal so that the light lies around it, not over it. cairo_paint covers
    // the whole surface, but the gradient is fully transparent from 6 pixels out.
    cairo_pattern_t* halo = cairo_pattern_create_radial(pivot.x + 2, pivot.y - 4.5, 0, pivot.x + 2, pivot.y - 4.5, 6);
    cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, kind == GunKind::back ? 0.3 : 0.6);
    cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so it can be released here.
    cairo_pattern_destroy(halo);
    cairo_restore(cr);
    inked(cr, [&] { pathPolygon(cr, {pivot + Pt{-1, -3.4}, pivot + Pt{2, -7}, pivot + Pt{5, -3.4}}); }, L(glow, 0.8));
    // Rune on the barrel.
    setColour(cr, withAlpha(glow, 0.9));
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, pivot.x + 11, pivot.y - 1.6);
    cairo_line_to(cr, pivot.x + 13, pivot.y + 0.6);
    cairo_line_to(cr, pivot.x + 15, pivot.y - 1.6);
    cairo_stroke(cr);

    if (kind != GunKind::back) {
        // The near arm crosses in front: from the shoulder at the pivot, elbow low, fist on the foregrip.
        const Pt shoulder = pivot + Pt{1.5, -1};
        const Pt elbow = pivot + Pt{4.5, 7.5};
        const Pt fist = pivot + Pt{12, 2.5};
        // Upper arm, forearm, bracer, then fist, each covering the joint of the one before.
        limb(cr, shoulder, elbow, 3.0, 2.6, L(skin));
        limb(cr, elbow, fist, 2.6, 2.3, L(skin));
        // Leather bracer.
        limb(cr, lerp(elbow, fist, 0.3), lerp(elbow, fist, 0.75), 2.8, 2.6, L(belt, 0.8));
        inked(cr, [&] { pathEllipse(cr, fist + Pt{0.5, -0.2}, 2.7, 2.5); }, L(skin));
        // Rear fist on the grip.
        inked(cr, [&] { pathEllipse(cr, pivot + Pt{0.5, 4.4}, 2.4, 2.3); }, L(darker(skin, 0.15)));
    }
    if (kind == GunKind::firing) {
        cairo_save(cr);
        // White at the centre, the crystal's colour at 2.8 pixels, clear at 7. The shape filled
        // with it reaches x = 56, exactly the picture's right edge, so a longer barrel would cut
        // the flash off.
        cairo_pattern_t* flash = cairo_pattern_create_radial(muzzle + 2, pivot.y - 0.5, 0, muzzle + 2, pivot.y - 0.5, 7);
        cairo_pattern_add_color_stop_rgba(flash, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(flash, 0.4, glow.r, glow.g, glow.b, 0.9);
        cairo_pattern_add_color_stop_rgba(flash, 1, glow.r, glow.g, glow.b, 0);
        cairo_set_source(cr, flash);
        cairo_new_path(cr);
        pathPolygon(cr, {{muzzle - 1, pivot.y - 5}, {gunW - 0.5, pivot.y - 0.5}, {muzzle - 1, pivot.y + 4},
                         {muzzle + 2, pivot.y - 0.5}});
        pathEllipse(cr, {muzzle + 2, pivot.y - 0.5}, 4, 3.5);
        cairo_fill(cr);
        cairo_pattern_destroy(flash);
        cairo_restore(cr);
    }
}

void drawBackArm(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // The arm hangs almost straight down in a 16 x 24 picture; the fist's lower edge, at 22.6,
    // just fits.
    const Pt shoulder{8, 4}, elbow{7, 12.5}, fist{9, 20};
    const Look arm = look(darker(skin, 0.3));
    limb(cr, shoulder, elbow, 3.2, 2.7, arm);
    limb(cr, elbow, fist, 2.7, 2.4, arm);
    inked(cr, [&] { pathEllipse(cr, fist, 2.7, 2.6); }, arm);
}

}  // namespace

// Puts the parts together with the feet at (0, 0). The head goes over the body, and the gun with
// its arms goes over both.
void paintHero(cairo_t* cr, int bodyFrame, double aimDegrees, int head, bool armed)
{
    if (!armed) {
        // Before the mages' gift: both fists raised.
        const Look arm = look(skin);
        for (int side = 0; side < 2; ++side) {
            const double dx = side ? 4 : -8;
            const Pt shoulder{dx, -45}, elbow{dx + (side ? 9 : -7), -52}, fist{dx + (side ? 6 : -4), -64};
            limb(cr, shoulder, elbow, 3.0, 2.6, side ? arm : look(darker(skin, 0.28)));
            limb(cr, elbow, fist, 2.6, 2.3, side ? arm : look(darker(skin, 0.28)));
            inked(cr, [&] { pathEllipse(cr, fist, 2.8, 2.6); }, side ? arm : look(darker(skin, 0.28)));
            // The body is painted between the two arms, so the far one ends up behind it and the
            // near one in front.
            if (side == 0)
                paintBody(cr, bodyFrame);
        }
    } else {
        paintBody(cr, bodyFrame);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -54);
    // The head follows the aim only from 20 degrees up to 35 down, while the gun below turns all
    // the way: at an aim of -60 the head stops at -20.
    cairo_rotate(cr, std::clamp(aimDegrees, -20.0, 35.0) * 3.14159265358979 / 180);
    // The transforms apply to a point in reverse order: (16, 19) in the picture becomes the
    // origin, is turned, then raised 54. With level aim the skull's centre therefore sits 57 above
    // the feet.
    cairo_translate(cr, -headSize / 2.0, -headSize / 2.0 - 3);
    // Numbers other than 1 and 2 give the normal head.
    paintHead(cr, head == 1 ? HeadKind::cheat : head == 2 ? HeadKind::party : HeadKind::normal);
    cairo_restore(cr);
    if (!armed)
        return;
    cairo_save(cr);
    cairo_translate(cr, -6.5, -47);
    cairo_rotate(cr, aimDegrees * 3.14159265358979 / 180);
    // Turns the gun about the picture's middle (28, 12), while the barrel is drawn 2 pixels lower.
    // At level aim the muzzle lands at (15.5, -45).
    cairo_translate(cr, -gunW / 2.0, -gunH / 2.0);
    paintGun(cr, GunKind::front);
    cairo_restore(cr);
}

void paintHeroHead(cairo_t* cr)
{
    paintHead(cr, HeadKind::normal);
}

// Registers the parts separately instead of a finished hero, so each gets its own picture and can
// be turned on its own.
void addHeroRecipes(Recipes& recipes)
{
    const std::string dir = "./images/actors/thevarrok/";
    for (int i = 0; i < 6; ++i)
        addPicture(recipes, dir + "run" + std::to_string(i) + ".png", family, sources, "run " + std::to_string(i),
                   bodyW, bodyH, [i](Canvas& c) {
                       // Moves the origin to the middle of the bottom edge, (20, 52), because
                       // paintBody measures from the feet. The head and gun painters already use
                       // picture coordinates and take the canvas context directly.
                       FigureFrame frame(c, bodyW / 2.0, bodyH);
                       paintBody(frame.cr(), i);
                   });
    addPicture(recipes, dir + "head.png", family, sources, "head", headSize, headSize,
               [](Canvas& c) { paintHead(c.cr(), HeadKind::normal); });
    addPicture(recipes, dir + "pussy_head.png", family, sources, "cheat head", headSize, headSize,
               [](Canvas& c) { paintHead(c.cr(), HeadKind::cheat); });
    addPicture(recipes, dir + "something", family, sources, "party head", headSize, headSize,
               [](Canvas& c) { paintHead(c.cr(), HeadKind::party); });
    addPicture(recipes, dir + "gun_aim_front.png", family, sources, "gun front", gunW, gunH,
               [](Canvas& c) { paintGun(c.cr(), GunKind::front); });
    addPicture(recipes, dir + "gun_aim_back.png", family, sources, "gun back", gunW, gunH,
               [](Canvas& c) { paintGun(c.cr(), GunKind::back); });
    addPicture(recipes, dir + "gun_fire.png", family, sources, "gun firing", gunW, gunH,
               [](Canvas& c) { paintGun(c.cr(), GunKind::firing); });
    addPicture(recipes, dir + "bgarm.png", family, sources, "back arm", 16, 24, drawBackArm);
}
