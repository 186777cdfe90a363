// The enemies and the credits figures. Every kind has one canvas and one feet point for all
// its frames, so nothing jitters when the animation changes picture; a frame is the kind's
// drawing with a pose. Weapons are placed per frame and the hands reach for them.
//
// Kinds, their feet rows and the reach of their blows follow the game's tuning: the blow of
// an attack frame lands where the game puts the enemy's hit box (reach ahead, hitOffsetY up).

#include "Noise.h"
#include "Pictures.h"
#include "Figures.h"
#include "Rig.h"

#include <cmath>
#include <map>

namespace {

// Goes with each picture's recipe to addPicture.
const std::vector<std::string> sources = {"Actors.cpp", "Rig.cpp", "Rig.h", "Pictures.h"};
constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;

// Shorthand for a Look with the three values that vary here; its other fields keep their defaults.
Look L(Colour c, double rim = 1.1, double shadow = 0.35)
{
    Look l;
    l.fill = c;
    l.rim = rim;
    l.shadow = shadow;
    return l;
}

Pt dir(double degrees)  // 0 = right, 90 = down (screen angles)
{
    // A vector of length 1. Since y grows downwards, dir(-90) is (0, -1), straight up, and
    // dir(180) points to the left, behind a figure that faces right.
    return {std::cos(degrees * pi / 180), std::sin(degrees * pi / 180)};
}

// Shared bits ---------------------------------------------------------------------------

struct LegStyle {
    // Filled by position in the painters, so the order of these fields matters: three colours,
    // three radii from the top down, then the size of the foot.
    Colour thigh, shin, boot;
    double thighR, kneeR, ankleR;
    double footLength, footHeight;
};

// Leg 0 is the far one and leg 1 the near one throughout. The painters draw the far leg before the
// torso with a shade of 0.3 and the near leg after it unshaded, which is what gives the flat
// figure its depth.
void drawLeg(cairo_t* cr, const Skeleton& s, int i, const LegStyle& st, double shade)
{
    // Thigh and shin share the knee radius, so the outline has no step where they join.
    limb(cr, s.hipJoint[i], s.knee[i], st.thighR, st.kneeR, L(darker(st.thigh, shade)));
    limb(cr, s.knee[i], s.ankle[i], st.kneeR, st.ankleR, L(darker(st.shin, shade)));
    const double a = s.footAngle[i] * pi / 180;
    const Pt fwd{std::cos(a), std::sin(a)};
    // The heel hangs at a fixed offset behind the ankle, while the toe follows footAngle. A
    // positive angle therefore tips the toe down and leaves the heel where it is.
    const Pt heel = s.ankle[i] + Pt{-st.ankleR * 0.9, st.footHeight * 0.55};
    const Pt toe = s.ankle[i] + fwd * st.footLength + Pt{0, st.footHeight * 0.55};
    inked(cr,
          [&] {
              pathBlob(cr, {s.ankle[i] + Pt{-st.ankleR, -st.footHeight * 0.4}, s.ankle[i] + Pt{st.ankleR, -st.footHeight * 0.5},
                            toe + Pt{0, -st.footHeight * 0.6}, toe + Pt{0.6, st.footHeight * 0.3}, heel + Pt{0, st.footHeight * 0.45}});
          },
          L(darker(st.boot, shade)));
}

// An arm from the shoulder to a hand position, the elbow found by reach.
void drawArm(cairo_t* cr, Pt shoulder, Pt hand, double upper, double fore, int side, double upperR, double foreR,
             Colour sleeve, Colour skin, double fistR, double shade)
{
    // The hand is given and the elbow worked out from it. The forearm is drawn to the hand
    // whatever elbow comes back, so a weapon stays in the fist even if a pose asks for more reach
    // than the bones have.
    const Pt elbow = bendJoint(shoulder, hand, upper, fore, side);
    // The sleeve ends slightly wider than the forearm starts, 1.05 times, and the forearm is
    // painted over it, so it seems to come out of the cloth.
    limb(cr, shoulder, elbow, upperR, foreR * 1.05, L(darker(sleeve, shade)));
    limb(cr, elbow, hand, foreR, foreR * 0.85, L(darker(skin, shade)));
    inked(cr, [&] { pathEllipse(cr, hand, fistR, fistR * 0.92); }, L(darker(skin, shade)));
}

// A torso from the hip to the neck base as one shaded blob; widths are half-widths towards
// the back (negative) and the front (positive) at the hip, belly and chest.
void drawTorso(cairo_t* cr, Pt hip, Pt neck, double hipBack, double hipFront, double chestBack, double chestFront,
               double hump, const Look& look)
{
    // A unit vector from hip to neck. The two points must differ, or the division is by zero. For
    // an upright body it is (0, -1), which makes f (1, 0), forwards to the right.
    const Pt axis = (neck - hip) * (1.0 / length(neck - hip));
    const Pt f{-axis.y, axis.x};
    const double len = length(neck - hip);
    // Heights are fractions of the torso's length, widths are in drawing units. With a length of
    // 34, at(0.4, ...) lies 13.6 above the hip, and the outline leans along with the body.
    auto at = [&](double up, double fwd) { return hip + axis * (up * len) + f * fwd; };
    inked(cr,
          [&] {
              pathBlob(cr, {at(-0.05, -hipBack), at(-0.05, hipFront), at(0.4, (hipFront + chestFront) * 0.5),
                            at(0.75, chestFront), at(1.02, chestFront * 0.4), at(1.05, -chestBack * 0.5),
                            at(0.8, -chestBack - hump), at(0.45, -(hipBack + chestBack) * 0.5 - hump * 0.6)});
          },
          look);
}

// The grip is measured from the feet point, with negative y above the ground, whereas free hands
// are given relative to a shoulder. A change of lean or stance thus carries the free hand along
// but leaves the weapon in place.
struct Weapon {
    Pt grip;       // where the near hand holds it
    double angle;  // screen degrees, from the grip towards the business end
};

void eye(cairo_t* cr, Pt at, double r, Colour glow)
{
    // The glow fades from 0.7 to nothing at three times the radius. It is painted first so that
    // the bright pupil lies on top of it.
    cairo_pattern_t* halo = cairo_pattern_create_radial(at.x, at.y, 0, at.x, at.y, r * 3);
    cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, 0.7);
    cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, halo);
    cairo_new_path(cr);
    pathEllipse(cr, at, r * 3, r * 3);
    cairo_fill(cr);
    // Releases this function's own reference. The context holds another for as long as the pattern
    // is its source, so this is no danger to the drawing, and leaving it out would leak one
    // pattern per eye.
    cairo_pattern_destroy(halo);
    setColour(cr, lighter(glow, 0.5));
    cairo_new_path(cr);
    pathEllipse(cr, at, r, r * 0.8);
    cairo_fill(cr);
}

// Bends a horn along a quadratic curve that tapers to its tip. Base and tip must differ because
// the code divides by their distance. The sign of bend picks the side: from (0, 0) to (10, 0), a
// positive bend bows downwards on the screen, and the middle of the curve is off the straight line
// by half of it.
void hornPath(cairo_t* cr, Pt base, Pt tip, double bend, double width, const Look& look)
{
    const Pt d = tip - base;
    const Pt n{-d.y / length(d), d.x / length(d)};
    const Pt ctrl = lerp(base, tip, 0.5) + n * bend;
    std::vector<Pt> left, right;
    for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        const Pt p = base * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + tip * (t * t);
        // The direction of the curve at t, needed to set the two edges off at right angles to it.
        // The half-width shrinks from width + 0.3 at the base to 0.3 at the tip, so the point
        // keeps some thickness for its outline.
        const Pt q = (ctrl - base) * (2 * (1 - t)) + (tip - ctrl) * (2 * t);
        const Pt nn{-q.y / length(q), q.x / length(q)};
        left.push_back(p + nn * (width * (1 - t) + 0.3));
        right.push_back(p - nn * (width * (1 - t) + 0.3));
    }
    std::vector<Pt> outline = left;
    // The second edge is added backwards, so the outline runs up one side and down the other. In
    // the same order as the first it would cross itself.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    inked(cr, [&] { pathPolygon(cr, outline); }, look);
}

// One phase of a walk, where p = 0 to 1 is a full cycle that repeats. At p = 0 both thighs are
// about upright, with the near knee at 6 + 55 = 61 as that leg passes through and the far one at 6
// as it carries. At p = 0.25 the near thigh is at the full amplitude and the far one at its
// opposite. p = 0.5 is the first picture with the legs exchanged, so four pictures at quarter
// steps loop cleanly.
Pose walkPose(double p, double amplitude, double lean)
{
    Pose pose;
    pose.lean = lean;
    for (int i = 0; i < 2; ++i) {
        const double q = p + (i == 0 ? 0.5 : 0.0);
        const double thigh = amplitude * std::sin(tau * q);
        // The cosine is positive while the thigh angle grows, which is the time the foot is off
        // the ground and the knee must fold. Cutting it at zero keeps the carrying leg nearly
        // straight, and the square below makes the folding start and end gently.
        const double swingForward = std::max(0.0, std::cos(tau * q));
        pose.legs[i].thigh = thigh;
        // A leg far behind gets 12 more degrees in the knee, and a little further back the foot
        // tips by 20, for the push off the toes. With an amplitude of 20 these begin below -10 and
        // -12 degrees.
        pose.legs[i].knee = 6 + 55 * swingForward * swingForward + (thigh < -amplitude * 0.5 ? 12 : 0);
        pose.legs[i].foot = thigh < -amplitude * 0.6 ? 20 : 0;
    }
    return pose;
}

// A standing pose with the far leg back and the near leg forward. The near thigh is raised further
// by 0.4 of the bend: stance(18, 24, 40) gives thighs of -18 and 27.6 with both knees at 24. Foot
// angles stay at the Pose's defaults.
Pose stance(double spread, double bend, double lean)
{
    Pose pose;
    pose.lean = lean;
    pose.legs[0].thigh = -spread;
    pose.legs[0].knee = bend;
    pose.legs[1].thigh = spread + bend * 0.4;
    pose.legs[1].knee = bend;
    return pose;
}

// BadBrother: a hunchbacked brute with a sledgehammer ------------------------------------

const Colour bruteSkin = rgb(128, 140, 98);
const Colour bruteRags = rgb(88, 64, 46);
const Colour iron = rgb(78, 78, 86);
const Colour woodHandle = rgb(112, 76, 44);
const Colour blood = rgb(120, 10, 8);

void hammer(cairo_t* cr, const Weapon& w, double length)
{
    // The handle runs along d, and n is d turned a quarter clockwise on the screen. The spikes are
    // on the n side, so they point down when the hammer is held out level in front, which is how
    // it strikes.
    const Pt d = dir(w.angle);
    const Pt n{-d.y, d.x};
    const Pt start = w.grip - d * 6;
    const Pt head = w.grip + d * length;
    limb(cr, start, head, 2.2, 2.2, L(woodHandle, 1.0));
    // The four corners must go round the block in turn. It measures 14 along the handle and 18
    // across, centred on the handle's end.
    const std::vector<Pt> block = {head + d * 7 + n * 9, head + d * 7 - n * 9, head - d * 7 - n * 9, head - d * 7 + n * 9};
    inked(cr, [&] { pathPolygon(cr, block); }, L(iron, 1.3));
    // Spikes on the striking face and a crust of blood.
    for (double k : {-5.0, 0.0, 5.0})
        inked(cr, [&] { pathPolygon(cr, {head + n * 9 + d * (k - 2), head + n * 13 + d * k, head + n * 9 + d * (k + 2)}); },
              L(lighter(iron, 0.3), 0.8));
    setColour(cr, withAlpha(blood, 0.85));
    cairo_new_path(cr);
    pathBlob(cr, {head + n * 9 + d * -6, head + n * 9 + d * 6, head + n * 5 + d * 4, head + n * 3 + d * -1, head + n * 6 + d * -5});
    cairo_fill(cr);
    // A dark band round the block on the side of the grip. It comes last so that it also covers
    // the edge of the blood.
    inked(cr, [&] { pathPolygon(cr, {head - d * 7.5 + n * 9.5, head - d * 4 + n * 9.5, head - d * 4 - n * 9.5, head - d * 7.5 - n * 9.5}); },
          L(darker(iron, 0.3), 0.8));
}

struct BruteFrame {
    Pose pose;
    Weapon hammer;
    // Also a strength: 0 is the closed mouth, and larger values tilt the head further and open the
    // jaw wider.
    double laugh;  // head thrown back, mouth open
};

// Paints from the far side to the near side: far arm, far leg, trunk, near leg, head, then the
// hammer and the near arm. Each part covers what is behind it, so a change in the order changes
// what seems to be in front.
void paintBrute(cairo_t* cr, const BruteFrame& f)
{
    Proportions body;
    body.thigh = 14;
    body.shin = 13;
    body.footLength = 10;
    body.footHeight = 4;
    body.torso = 34;
    body.shoulderDrop = 6;
    body.shoulderSpread = 8;
    body.hipSpread = 10;
    body.upperArm = 17;
    body.forearm = 16;
    const Skeleton s = solve(body, f.pose);
    const LegStyle legs{bruteRags, bruteRags, rgb(60, 46, 36), 6.5, 5.5, 4.5, body.footLength, body.footHeight};
    // Axis points up the spine and fwd towards the front at right angles to it. Placing the
    // clothes, scars and head with these two makes them follow the lean, which plain screen
    // offsets would not.
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    const Pt farShoulder = s.neckBase + fwd * -6 + axis * -6;
    const Pt nearShoulder = s.neckBase + fwd * 2 + axis * -7;
    const Pt d = dir(f.hammer.angle);
    // The far hand holds 8 further down the handle than the near one. The handle ends 6 behind the
    // grip, but a fist with a radius of 6 still wraps round that end.
    const Pt farHand = f.hammer.grip - d * 8;

    drawArm(cr, farShoulder, farHand, body.upperArm, body.forearm, 1, 6.5, 6, bruteSkin, bruteSkin, 6, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    // The hump and the gut.
    drawTorso(cr, s.hip, s.neckBase, 9, 11, 9, 11, 14, L(bruteSkin, 1.3));
    // Ragged loincloth and a belt of rope.
    inked(cr,
          [&] {
              pathPolygon(cr, {s.hip + fwd * -10 + axis * 4, s.hip + fwd * 12 + axis * 4, s.hip + fwd * 11 + axis * -9,
                               s.hip + fwd * 5 + axis * -6, s.hip + fwd * 1 + axis * -11, s.hip + fwd * -4 + axis * -6,
                               s.hip + fwd * -10 + axis * -9});
          },
          L(bruteRags));
    limb(cr, s.hip + fwd * -10 + axis * 4, s.hip + fwd * 12 + axis * 4, 1.8, 1.8, L(rgb(150, 130, 90), 0.8));
    // Scars and stitches across the gut.
    setColour(cr, withAlpha(ink, 0.7));
    cairo_set_line_width(cr, 0.9);
    const Pt scar0 = s.hip + axis * 14 + fwd * 2, scar1 = s.hip + axis * 22 + fwd * 9;
    cairo_move_to(cr, scar0.x, scar0.y);
    cairo_line_to(cr, scar1.x, scar1.y);
    cairo_stroke(cr);
    // Four stitches, at 0.15, 0.4, 0.65 and 0.9 of the scar's length.
    for (double t = 0.15; t < 1; t += 0.25) {
        const Pt p = lerp(scar0, scar1, t);
        cairo_move_to(cr, (p + Pt{-1.5, -1}).x, (p + Pt{-1.5, -1}).y);
        cairo_line_to(cr, (p + Pt{1.5, 1}).x, (p + Pt{1.5, 1}).y);
        cairo_stroke(cr);
    }
    drawLeg(cr, s, 1, legs, 0);

    // A small head low between the shoulders, jaw jutting, teeth showing.
    const double tilt = -f.laugh * 25 - f.pose.lean * 0.2;
    const Pt headCentre = s.neckBase + fwd * 5 + axis * 5;
    // From here to the restore the origin is the centre of the head, and lengths and line widths
    // are enlarged 1.3 times. The restore also brings back the colour and the line width that were
    // set before.
    cairo_save(cr);
    cairo_translate(cr, headCentre.x, headCentre.y);
    // Negative angles turn anticlockwise on the screen, which throws a head that looks right
    // backwards. Part of the body's lean is taken off as well: at full laughter with a lean of 20
    // it comes to -25 - 4 = -29 degrees.
    cairo_rotate(cr, tilt * pi / 180);
    cairo_scale(cr, 1.3, 1.3);
    inked(cr, [&] { pathBlob(cr, {{-6, -4}, {-2, -9}, {5, -8}, {8, -3}, {9, 3}, {7, 8}, {0, 8}, {-5, 4}}); }, L(bruteSkin, 1.0));
    // A heavy brow ridge and a small ear.
    inked(cr, [&] { pathBlob(cr, {{0, -6.5}, {8.5, -4.5}, {8, -2.5}, {1, -4}}); }, L(darker(bruteSkin, 0.15), 0.8));
    inked(cr, [&] { pathEllipse(cr, {-2.5, 0}, 1.6, 2.2); }, L(darker(bruteSkin, 0.1), 0.7));
    // Open mouth when laughing, a grim underbite otherwise.
    setColour(cr, rgb(40, 10, 10));
    cairo_new_path(cr);
    if (f.laugh > 0)
        pathBlob(cr, {{2, 2}, {9, 1}, {9, 6 + f.laugh * 2}, {3, 6 + f.laugh}});
    else
        pathPolygon(cr, {{3, 4}, {9, 3.5}, {8.5, 5.5}, {3, 5.8}});
    cairo_fill(cr);
    setColour(cr, rgb(230, 220, 170));
    for (double x : {4.0, 6.5}) {
        cairo_new_path(cr);
        pathPolygon(cr, {{x, 5.5}, {x + 1, 2.2}, {x + 2, 5.5}});
        cairo_fill(cr);
    }
    eye(cr, {5, -3}, 1.2, rgb(255, 200, 60));
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 2, -6);
    cairo_line_to(cr, 8, -4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A spiked collar on the hump.
    inked(cr, [&] { pathEllipse(cr, s.neckBase + fwd * -1 + axis * 1, 7, 3, limbAngle(s.hip, s.neckBase) * -1 + 90); },
          L(rgb(60, 50, 44), 1.0));

    // The handle goes over the far hand, painted long before, and under the near fist, so both
    // hands seem to close round it.
    hammer(cr, f.hammer, 40);
    drawArm(cr, nearShoulder, f.hammer.grip, body.upperArm, body.forearm, 1, 7, 6.5, bruteSkin, bruteSkin, 6.5, 0);
}

// Longmoan: the dead come back as a shambling ghoul in the Varrok's own rags --------------

const Colour corpse = rgb(124, 142, 136);
const Colour ghoulRags = rgb(70, 60, 56);

struct GhoulFrame {
    Pose pose;
    // Index 0 is the far hand and 1 the near one, as with the legs.
    Pt hands[2];  // relative to the shoulders
    double mouth;
    bool tucked;  // jumping
};

void paintGhoul(cairo_t* cr, const GhoulFrame& f)
{
    Proportions body;
    body.thigh = 10;
    body.shin = 10;
    body.footLength = 6;
    body.footHeight = 2.5;
    body.torso = 19;
    body.shoulderDrop = 3;
    body.shoulderSpread = 3;
    body.hipSpread = 4;
    Pose pose = f.pose;
    // Whether the feet are on the ground follows from tucked alone; what the frame's own pose says
    // about it is overwritten here. The pose is copied first because the frame is const and is
    // painted from again.
    pose.grounded = !f.tucked;
    if (f.tucked)
        pose.lift = 8;
    const Skeleton s = solve(body, pose);
    const LegStyle legs{ghoulRags, corpse, darker(corpse, 0.2), 3.3, 2.6, 2.2, body.footLength, body.footHeight};
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    // Both bones are 12 long, and that number also scales the claws: dividing elbow to hand by 12
    // gives about a unit vector while the hand is within reach. Change the arm's length in all
    // these places together.
    auto arm = [&](int i, double shade) {
        const Pt shoulder = s.shoulder[i];
        const Pt hand = shoulder + f.hands[i];
        drawArm(cr, shoulder, hand, 12, 12, 1, 2.6, 2.2, corpse, corpse, 2.4, shade);
        // Long claws.
        const Pt d = (hand - bendJoint(shoulder, hand, 12, 12, 1)) * (1.0 / 12);
        setColour(cr, darker(rgb(220, 210, 170), shade));
        cairo_set_line_width(cr, 1.0);
        for (double spread : {-0.5, 0.0, 0.5}) {
            // Each claw is 5 along the forearm, with the outer two moved sideways by half of that,
            // so they spread by about 27 degrees to either side.
            const Pt tip = hand + Pt{d.x * 5 - d.y * spread * 5, d.y * 5 + d.x * spread * 5};
            cairo_move_to(cr, hand.x, hand.y);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_stroke(cr);
        }
    };
    arm(0, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    drawTorso(cr, s.hip, s.neckBase, 5, 5, 5, 6, 3, L(corpse));
    // Exposed ribs through the torn skin.
    setColour(cr, withAlpha(rgb(60, 40, 44), 0.8));
    cairo_set_line_width(cr, 0.8);
    // Four ribs, at 0.45, 0.58, 0.71 and 0.84 of the torso. The 19 repeats body.torso and has to
    // change with it, or the ribs slide off the chest.
    for (double up = 0.45; up < 0.85; up += 0.13) {
        const Pt a = s.hip + axis * (up * 19) + fwd * 0.5, b = s.hip + axis * (up * 19 - 1.5) + fwd * 5;
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
    }
    inked(cr, [&] { pathPolygon(cr, {s.hip + fwd * -5.5 + axis * 3, s.hip + fwd * 6 + axis * 3, s.hip + fwd * 5 + axis * -5,
                                     s.hip + fwd * 0 + axis * -3, s.hip + fwd * -5 + axis * -6}); },
          L(ghoulRags));
    drawLeg(cr, s, 1, legs, 0);
    // Head hanging forward: hollow eyes, jaw dropped in a moan, half a horned helmet.
    const Pt head = s.neckBase + fwd * 4 + axis * 4;
    limb(cr, s.neckBase, head, 2.2, 2.0, L(corpse));
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    // This angle is in radians, unlike the tilts of the other figures: 0.25 is about 14 degrees,
    // clockwise, so the face looks at the ground ahead.
    cairo_rotate(cr, 0.25);
    // The points of the jaw sink with the mouth, by up to twice its value, and the dark opening
    // below is moved and stretched to match.
    inked(cr, [&] { pathBlob(cr, {{-5, -2}, {-3, -6}, {3, -6}, {6, -2}, {6, 3}, {4, 7 + f.mouth * 2}, {0, 6 + f.mouth}, {-4, 3}}); },
          L(corpse));
    setColour(cr, rgb(30, 16, 18));
    cairo_new_path(cr);
    pathEllipse(cr, {3.5, 3.5 + f.mouth}, 1.8, 1.2 + f.mouth * 1.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, {2.8, -1.5}, 1.8, 1.5);
    cairo_fill(cr);
    eye(cr, {3.0, -1.4}, 0.6, rgb(180, 255, 140));
    // The helmet, dented, one horn broken off.
    inked(cr, [&] { pathBlob(cr, {{-5.5, -2}, {-4, -6.5}, {1, -8}, {5.5, -5}, {6.5, -2.5}}); }, L(rgb(92, 96, 100)));
    hornPath(cr, {-2, -6.5}, {-7, -11}, -1.5, 1.6, L(rgb(196, 186, 156), 0.9));
    inked(cr, [&] { pathPolygon(cr, {{3, -7}, {5, -9.5}, {6, -8.5}, {5, -6}}); }, L(rgb(196, 186, 156), 0.9));
    cairo_restore(cr);
    // The near arm is painted after the head, so raised claws pass in front of the face.
    arm(1, 0);
}

// Skarvel: the bones of a fallen raider, horned helmet still on, quick with a rusty blade -

const Colour boneWhite = rgb(222, 214, 188);
const Colour rust = rgb(140, 84, 52);

void sword(cairo_t* cr, const Weapon& w, double length, Colour blade)
{
    const Pt d = dir(w.angle);
    const Pt n{-d.y, d.x};
    // The blade's two edges have slightly different offsets from the middle line, and its point
    // sits 1.5 beyond the given length, which makes it look worn and a little curved instead of a
    // perfect wedge.
    const Pt tip = w.grip + d * length;
    limb(cr, w.grip - d * 3, w.grip + d * 2, 1.2, 1.2, L(rgb(70, 46, 30), 0.8));
    inked(cr, [&] { pathPolygon(cr, {w.grip + d * 2 + n * 3.5, w.grip + d * 3.5 + n * 3.5, w.grip + d * 3.5 - n * 3.5, w.grip + d * 2 - n * 3.5}); },
          L(rgb(90, 84, 80), 0.8));
    inked(cr, [&] { pathPolygon(cr, {w.grip + d * 3.5 + n * 1.8, tip + n * 0.4, tip + d * 1.5, tip - n * 1.2, w.grip + d * 3.5 - n * 1.6}); },
          L(blade, 0.9));
}

// Puts a knob at the far end b only. A limb made of two such bones gets one at the middle joint
// and one at its end.
void boneLimb(cairo_t* cr, Pt a, Pt b, double r, double shade)
{
    limb(cr, a, b, r, r * 0.85, L(darker(boneWhite, shade), 0.9));
    inked(cr, [&] { pathEllipse(cr, b, r * 1.3, r * 1.3); }, L(darker(boneWhite, shade), 0.8));
}

struct SkeletonFrame {
    Pose pose;
    Weapon blade;
    // There is no field for the near hand, since it is wherever the blade's grip is.
    Pt farHand;  // relative to the far shoulder
    bool airborne;
};

void paintSkeleton(cairo_t* cr, const SkeletonFrame& f)
{
    Proportions body;
    body.thigh = 11;
    body.shin = 11;
    body.footLength = 6;
    body.footHeight = 2;
    body.torso = 21;
    body.shoulderDrop = 3;
    body.shoulderSpread = 3;
    body.hipSpread = 4;
    body.upperArm = 10;
    body.forearm = 10;
    Pose pose = f.pose;
    // As with the ghoul, this overrides the frame's own setting, and a picture in the air is also
    // raised by a fixed lift.
    pose.grounded = !f.airborne;
    if (f.airborne)
        pose.lift = 6;
    const Skeleton s = solve(body, pose);
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    auto leg = [&](int i, double shade) {
        boneLimb(cr, s.hipJoint[i], s.knee[i], 1.7, shade);
        boneLimb(cr, s.knee[i], s.ankle[i], 1.5, shade);
        // The angle is in degrees and the maths functions want radians. The boot's sole follows
        // it, so the toe dips when the walk pushes off.
        const double a = s.footAngle[i] * pi / 180;
        const Pt toe = s.ankle[i] + Pt{std::cos(a), std::sin(a)} * 6 + Pt{0, 0.8};
        // An iron-shod boot, the only thing left whole.
        inked(cr, [&] { pathBlob(cr, {s.ankle[i] + Pt{-2, -1.2}, s.ankle[i] + Pt{2, -1.2}, toe + Pt{0.5, -0.8}, toe + Pt{0.5, 1}, s.ankle[i] + Pt{-2.2, 2}}); },
              L(darker(rgb(70, 60, 54), shade)));
    };
    const Pt farShoulder = s.shoulder[0], nearShoulder = s.shoulder[1];
    const Pt farHand = farShoulder + f.farHand;
    const Pt farElbow = bendJoint(farShoulder, farHand, 10, 10, 1);
    boneLimb(cr, farShoulder, farElbow, 1.5, 0.3);
    boneLimb(cr, farElbow, farHand, 1.3, 0.3);
    leg(0, 0.3);
    // Spine, pelvis and a cage of ribs.
    limb(cr, s.hip, s.neckBase, 1.4, 1.4, L(boneWhite, 0.9));
    inked(cr, [&] { pathBlob(cr, {s.hip + fwd * -4 + axis * 1, s.hip + fwd * 4 + axis * 2, s.hip + fwd * 3 + axis * -2, s.hip + fwd * -3 + axis * -2}); },
          L(boneWhite, 0.9));
    // Heights run from 0.5 to 0.86 of the torso, whose length of 21 is repeated here. Each rib up
    // is 0.6 shorter in front, from 6.5 down to 4.7, which narrows the cage towards the neck.
    for (int r = 0; r < 4; ++r) {
        const double up = 0.5 + r * 0.12;
        const Pt a = s.hip + axis * (up * 21) + fwd * -1.5;
        const Pt b = s.hip + axis * (up * 21 - 2.5) + fwd * (6.5 - r * 0.6);
        limb(cr, a, b, 0.9, 0.8, L(darker(boneWhite, 0.05), 0.7));
    }
    // A scrap of the old cloak.
    inked(cr, [&] { pathPolygon(cr, {s.neckBase + fwd * -2, s.neckBase + fwd * -6 + axis * -3, s.hip + fwd * -8 + axis * 2, s.hip + fwd * -4 + axis * 5}); },
          L(rgb(80, 30, 30)));
    leg(1, 0);
    // Skull in the horned helmet.
    const Pt head = s.neckBase + axis * 5 + fwd * 1.5;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, f.pose.headTilt * pi / 180);
    inked(cr, [&] { pathBlob(cr, {{-4.5, -1}, {-3, -5}, {3, -5}, {5.5, -1.5}, {5.5, 2.5}, {3.5, 5.5}, {-1, 5}, {-4, 2}}); },
          L(boneWhite, 1.0));
    setColour(cr, rgb(28, 18, 18));
    cairo_new_path(cr);
    pathEllipse(cr, {2.8, -0.2}, 1.7, 1.6);
    pathPolygon(cr, {{5.2, 2}, {4.4, 3.6}, {5.6, 3.4}});
    cairo_fill(cr);
    eye(cr, {2.9, -0.2}, 0.55, rgb(255, 90, 40));
    cairo_set_line_width(cr, 0.6);
    for (double x = 1; x <= 5; x += 1.3) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x, 5.6);
        cairo_stroke(cr);
    }
    inked(cr, [&] { pathBlob(cr, {{-5.5, -0.5}, {-4.5, -5.5}, {0.5, -7}, {5, -4.8}, {6, -1.5}}); }, L(rust));
    hornPath(cr, {-2, -6}, {-8, -11.5}, -2, 1.7, L(rgb(200, 190, 160), 0.9));
    hornPath(cr, {3, -6}, {8.5, -11}, 2, 1.7, L(rgb(210, 200, 170), 0.9));
    cairo_restore(cr);
    sword(cr, f.blade, 19, rgb(150, 120, 100));
    // The same bone lengths as in body.upperArm and body.forearm, written out again; they have to
    // agree for the elbow to match the figure. The arm comes after the sword so that the hand lies
    // over the handle.
    const Pt nearElbow = bendJoint(nearShoulder, f.blade.grip, 10, 10, 1);
    boneLimb(cr, nearShoulder, nearElbow, 1.6, 0);
    boneLimb(cr, nearElbow, f.blade.grip, 1.4, 0);
}

// AmazonGirl: a wild warrior of the dark guild with a curved blade -----------------------

const Colour tan = rgb(204, 148, 108);
const Colour leather = rgb(94, 56, 40);
const Colour hair = rgb(150, 38, 26);

struct AmazonFrame {
    Pose pose;
    Weapon blade;
    Pt farHand;    // relative to the far shoulder
    // Added to 180, which is straight back. Larger values lift the hair: 20 points it back and
    // slightly up, and the jump's 40 nearly halfway to upright, as if she were falling.
    double hairSwing;  // degrees the hair streams back
    bool airborne;
};

void paintAmazon(cairo_t* cr, const AmazonFrame& f)
{
    Proportions body;
    body.thigh = 12;
    body.shin = 12;
    body.footLength = 5.5;
    body.footHeight = 2;
    body.torso = 18;
    body.shoulderDrop = 3;
    body.shoulderSpread = 3;
    body.hipSpread = 4;
    body.upperArm = 9.5;
    body.forearm = 9.5;
    Pose pose = f.pose;
    pose.grounded = !f.airborne;
    if (f.airborne)
        pose.lift = 8;
    const Skeleton s = solve(body, pose);
    const LegStyle legs{tan, tan, leather, 3.3, 2.5, 1.9, body.footLength, body.footHeight};
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    const Pt head = s.neckBase + axis * 5.5 + fwd * 0.8;

    // Hair streams out behind her first.
    const Pt back = dir(180 + f.hairSwing);
    // The strand points along back and then sags by fixed screen offsets, so its ends hang down
    // whatever the swing. It comes before the body and is covered by it; a second, smaller piece
    // is painted over the head further down.
    inked(cr, [&] {
        pathBlob(cr, {head + Pt{-1, -6.5}, head + back * 9 + Pt{0, -5}, head + back * 17 + Pt{0, 0}, head + back * 21 + Pt{0, 6},
                      head + back * 13 + Pt{0, 7}, head + back * 15 + Pt{0, 12}, head + back * 6 + Pt{0, 11}, head + Pt{-3, 12},
                      head + Pt{-4.5, 3}});
    }, L(hair));
    drawArm(cr, s.shoulder[0], s.shoulder[0] + f.farHand, 9.5, 9.5, 1, 2.2, 1.9, tan, tan, 2, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    drawTorso(cr, s.hip, s.neckBase, 4.8, 5.2, 4, 6, 0, L(tan));
    // Leather: a top and a short skirt of strips, a belt with a skull.
    inked(cr, [&] { pathBlob(cr, {s.hip + axis * 12 + fwd * -3.5, s.hip + axis * 12 + fwd * 6.2, s.hip + axis * 16 + fwd * 6.6, s.hip + axis * 16.5 + fwd * -3.5}); },
          L(leather));
    inked(cr,
          [&] {
              pathPolygon(cr, {s.hip + axis * 2.5 + fwd * -5.5, s.hip + axis * 2.5 + fwd * 6, s.hip + axis * -6 + fwd * 7, s.hip + axis * -4 + fwd * 3,
                               s.hip + axis * -7 + fwd * 0, s.hip + axis * -4 + fwd * -3, s.hip + axis * -6 + fwd * -6.5});
          },
          L(leather));
    inked(cr, [&] { pathEllipse(cr, s.hip + axis * 2 + fwd * 4, 1.6, 1.6); }, L(boneWhite, 0.6));
    drawLeg(cr, s, 1, legs, 0);
    // Head: fierce eyes, war paint, hair falling over the far side.
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, f.pose.headTilt * pi / 180);
    inked(cr, [&] { pathBlob(cr, {{-4, -1}, {-2.5, -5}, {2.5, -5.5}, {5, -2}, {5.2, 1.2}, {4, 4.2}, {0.5, 5}, {-3, 3}}); }, L(tan, 1.0));
    setColour(cr, rgb(30, 20, 40));
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 1.2, -1.2);
    cairo_line_to(cr, 5, -1.6);
    cairo_stroke(cr);
    setColour(cr, rgb(240, 236, 220));
    cairo_new_path(cr);
    pathEllipse(cr, {3.4, -1.2}, 0.9, 0.6);
    cairo_fill(cr);
    setColour(cr, rgb(150, 20, 30));
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, 3.6, 3.0);
    cairo_line_to(cr, 5.0, 2.8);
    cairo_stroke(cr);
    // Two stripes of war paint.
    setColour(cr, rgb(40, 40, 60));
    for (double y : {0.6, 1.8}) {
        cairo_move_to(cr, 0.5, y);
        cairo_line_to(cr, 2.5, y);
        cairo_stroke(cr);
    }
    inked(cr, [&] { pathBlob(cr, {{-4.5, 2}, {-4.5, -4}, {-1, -6.5}, {3.5, -6.2}, {5.5, -4}, {2, -4.2}, {-1, -2}, {-2, 3}}); }, L(hair, 1.0));
    cairo_restore(cr);
    sword(cr, f.blade, 20, rgb(200, 204, 214));
    drawArm(cr, s.shoulder[1], f.blade.grip, 9.5, 9.5, 1, 2.3, 2.0, tan, tan, 2.1, 0);
    // Bone bracelet.
    inked(cr, [&] { pathEllipse(cr, lerp(bendJoint(s.shoulder[1], f.blade.grip, 9.5, 9.5, 1), f.blade.grip, 0.7), 2.4, 2.4); },
          L(boneWhite, 0.7));
    // The fist is painted a second time to put it back on top of the bracelet.
    inked(cr, [&] { pathEllipse(cr, f.blade.grip, 2.1, 2.0); }, L(tan, 0.9));
}

// Bitter: a cursed knight in pale steel with a great axe; gilded, it is the GoldenBitter --

const Colour steelPale = rgb(198, 198, 206);
const Colour steelDark = rgb(112, 112, 124);
const Colour cape = rgb(120, 26, 24);

void greatAxe(cairo_t* cr, const Weapon& w)
{
    const Pt d = dir(w.angle);
    const Pt n{-d.y, d.x};
    // The handle reaches 18 behind the grip and 46 ahead of it. The far hand's farGrip is measured
    // along the same line, towards this butt.
    const Pt butt = w.grip - d * 18;
    const Pt end = w.grip + d * 46;
    limb(cr, butt, end, 1.8, 1.8, L(rgb(74, 52, 36), 1.0));
    // A bearded crescent blade on one side, a spike on the other.
    const Pt c = end - d * 4;
    const Pt upperTip = c + d * 14 + n * 17, lowerTip = c - d * 13 + n * 15;
    inked(cr,
          [&] {
              // From the handle straight out to the upper tip, round the bulging edge to the lower
              // tip, then back in a hollow curve, which gives the blade its beard.
              cairo_move_to(cr, (c + d * 8 + n * 2.5).x, (c + d * 8 + n * 2.5).y);
              cairo_line_to(cr, upperTip.x, upperTip.y);
              cairo_curve_to(cr, (c + d * 9 + n * 25).x, (c + d * 9 + n * 25).y, (c - d * 7 + n * 25).x,
                             (c - d * 7 + n * 25).y, lowerTip.x, lowerTip.y);
              cairo_curve_to(cr, (c - d * 6 + n * 10).x, (c - d * 6 + n * 10).y, (c - d * 6 + n * 4).x,
                             (c - d * 6 + n * 4).y, (c - d * 6 + n * 2.5).x, (c - d * 6 + n * 2.5).y);
              cairo_close_path(cr);
          },
          L(steelPale, 1.3));
    // The honed edge catches the light.
    setColour(cr, withAlpha(rgb(255, 255, 255), 0.7));
    cairo_set_line_width(cr, 1.2);
    // Follows the cutting edge about 3 further in, so the bright line stays inside the outline.
    cairo_move_to(cr, (upperTip - d * 1 - n * 1.5).x, (upperTip - d * 1 - n * 1.5).y);
    cairo_curve_to(cr, (c + d * 8 + n * 22).x, (c + d * 8 + n * 22).y, (c - d * 6 + n * 22).x, (c - d * 6 + n * 22).y,
                   (lowerTip + d * 1.5 - n * 1.5).x, (lowerTip + d * 1.5 - n * 1.5).y);
    cairo_stroke(cr);
    inked(cr, [&] { pathPolygon(cr, {c + d * 3 - n * 1.5, c - n * 9, c - d * 3 - n * 1.5}); }, L(steelDark, 1.0));
    inked(cr, [&] { pathPolygon(cr, {end + n * 1.5, end + d * 7, end - n * 1.5}); }, L(steelDark, 0.9));
    setColour(cr, withAlpha(blood, 0.9));
    cairo_new_path(cr);
    pathBlob(cr, {c + d * 10 + n * 17, c + d * 3 + n * 21, c + d * 1 + n * 17, c + d * 6 + n * 14});
    cairo_fill(cr);
}

struct KnightFrame {
    Pose pose;
    Weapon axe;
    double farGrip;  // how far down the handle the far hand holds
    bool shieldUp;
};

// Same order as the other figures, with the cape behind everything. The axe lies over the far hand
// and under the near one.
void paintKnight(cairo_t* cr, const KnightFrame& f)
{
    Proportions body;
    body.thigh = 13;
    body.shin = 13;
    body.footLength = 7;
    body.footHeight = 3;
    body.torso = 22;
    body.shoulderDrop = 4;
    body.shoulderSpread = 4;
    body.hipSpread = 6;
    body.upperArm = 11;
    body.forearm = 11;
    const Skeleton s = solve(body, f.pose);
    const LegStyle legs{steelDark, steelPale, steelDark, 4.2, 3.4, 3.0, body.footLength, body.footHeight};
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    const Pt d = dir(f.axe.angle);
    // The cape hangs behind.
    inked(cr,
          [&] {
              pathBlob(cr, {s.neckBase + fwd * -4, s.neckBase + fwd * -9 + axis * -10, s.hip + fwd * -13 + axis * -14,
                            s.hip + fwd * -6 + axis * -18, s.hip + fwd * -3 + axis * -4, s.neckBase + fwd * 0 + axis * -4});
          },
          L(cape));
    // The far hand is found from the axe and not from the pose, so it stays on the handle at any
    // angle.
    drawArm(cr, s.shoulder[0], f.axe.grip - d * f.farGrip, 11, 11, 1, 3.6, 3.1, steelDark, steelDark, 3.2, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    // Breastplate with a ridge, a skirt of plates.
    drawTorso(cr, s.hip, s.neckBase, 6, 6.5, 6, 8, 1, L(steelPale, 1.2, 0.45));
    setColour(cr, withAlpha(ink, 0.5));
    cairo_set_line_width(cr, 0.8);
    const Pt r0 = s.hip + axis * 8 + fwd * 5, r1 = s.neckBase + axis * -2 + fwd * 6.5;
    cairo_move_to(cr, r0.x, r0.y);
    cairo_line_to(cr, r1.x, r1.y);
    cairo_stroke(cr);
    // Each plate is 4 high and the next begins 3.5 lower, so they overlap by half a unit and no
    // gap shows. Pale and dark steel alternate.
    for (int k = 0; k < 3; ++k)
        inked(cr, [&] { pathPolygon(cr, {s.hip + axis * (3 - k * 3.5) + fwd * -7, s.hip + axis * (3 - k * 3.5) + fwd * 7.5, s.hip + axis * (-1 - k * 3.5) + fwd * 8,
                                         s.hip + axis * (-1 - k * 3.5) + fwd * -7.5}); },
              L(k % 2 ? steelDark : steelPale, 0.9));
    drawLeg(cr, s, 1, legs, 0);
    // Pauldron and helmet: a great helm with a slit that glows, a crown of spikes.
    inked(cr, [&] { pathEllipse(cr, s.shoulder[1] + Pt{0, -1}, 5.5, 4.5); }, L(steelPale, 1.1));
    const Pt head = s.neckBase + axis * 6.5 + fwd * 1;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    // Takes off 0.3 of the lean, so the helm stays more level than the body: a lean of 20 turns it
    // back by 6 degrees.
    cairo_rotate(cr, (f.pose.headTilt - f.pose.lean * 0.3) * pi / 180);
    // The spikes are lower the further they are from the middle, and their feet at -6 disappear
    // under the helm, whose top edge is at -7 and which is painted next.
    for (double x : {-4.0, -1.0, 2.0, 5.0})
        inked(cr, [&] { pathPolygon(cr, {{x - 1.4, -6}, {x, -11.5 + std::fabs(x) * 0.4}, {x + 1.4, -6}}); }, L(steelDark, 0.8));
    inked(cr, [&] { pathRoundedRect(cr, -6, -7, 13, 14, 3); }, L(steelPale, 1.2, 0.45));
    setColour(cr, rgb(20, 16, 20));
    cairo_rectangle(cr, 0.5, -2.2, 6.5, 2.2);
    cairo_fill(cr);
    eye(cr, {4, -1.1}, 0.8, rgb(120, 220, 255));
    setColour(cr, withAlpha(ink, 0.6));
    for (double y : {2.0, 4.0}) {
        cairo_rectangle(cr, 3, y, 3.5, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    greatAxe(cr, f.axe);
    drawArm(cr, s.shoulder[1], f.axe.grip, 11, 11, 1, 3.8, 3.3, steelPale, steelDark, 3.4, 0);
}

// DarkGuild: the boss, a horned sorcerer in a robe with a skull staff ---------------------

const Colour robe = rgb(58, 36, 70);
const Colour robeTrim = rgb(150, 22, 28);
const Colour sorcery = rgb(150, 255, 120);

// Bottom and top must be different points, because the direction is divided by their distance. The
// claws turn with the staff, but the skull is built from plain screen offsets and stays upright
// however the staff is held.
void staff(cairo_t* cr, Pt bottom, Pt top, bool blazing)
{
    limb(cr, bottom, top, 1.8, 2.2, L(rgb(60, 44, 34), 1.1));
    const Pt d = (top - bottom) * (1.0 / length(top - bottom));
    const Pt n{-d.y, d.x};
    // Claws of iron holding a skull, a light burning in its eyes.
    for (double side : {-1.0, 1.0})
        hornPath(cr, top - d * 2, top + d * 9 + n * side * 6, side * -2, 1.3, L(rgb(70, 70, 78), 0.9));
    const Pt skullCentre = top + d * 6;
    // The glow goes down before the skull, which would otherwise be washed out by it.
    if (blazing) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(skullCentre.x, skullCentre.y, 0, skullCentre.x, skullCentre.y, 24);
        cairo_pattern_add_color_stop_rgba(halo, 0, sorcery.r, sorcery.g, sorcery.b, 0.8);
        cairo_pattern_add_color_stop_rgba(halo, 1, sorcery.r, sorcery.g, sorcery.b, 0);
        cairo_set_source(cr, halo);
        cairo_new_path(cr);
        pathEllipse(cr, skullCentre, 24, 24);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }
    inked(cr, [&] { pathBlob(cr, {skullCentre + Pt{-4.5, -1}, skullCentre + Pt{0, -5.5}, skullCentre + Pt{4.5, -1}, skullCentre + Pt{3, 4}, skullCentre + Pt{-3, 4}}); },
          L(boneWhite, 1.0));
    eye(cr, skullCentre + Pt{-1.6, -0.6}, 0.9, sorcery);
    eye(cr, skullCentre + Pt{1.6, -0.6}, 0.9, sorcery);
}

struct BossFrame {
    Pose pose;   // legs only show as feet under the hem
    Pt hands[2]; // relative to the shoulders
    // The same vector gives the part below the hand, 0.45 of it in the opposite direction. In the
    // walk, {6, -58} puts the lower end 2.7 behind and 26.1 below the hand.
    Pt staffTop; // relative to the near hand, the staff's direction and length above the hand
    bool casting;
};

void paintBoss(cairo_t* cr, const BossFrame& f)
{
    Proportions body;
    body.thigh = 17;
    body.shin = 17;
    body.footLength = 8;
    body.footHeight = 3;
    body.torso = 33;
    body.shoulderDrop = 5;
    body.shoulderSpread = 8;
    body.hipSpread = 8;
    body.upperArm = 16;
    body.forearm = 15;
    const Skeleton s = solve(body, f.pose);
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    const Pt farHand = s.shoulder[0] + f.hands[0];
    const Pt nearHand = s.shoulder[1] + f.hands[1];
    // The far arm, in a wide sleeve.
    const Pt farElbow = bendJoint(s.shoulder[0], farHand, 16, 15, 1);
    limb(cr, s.shoulder[0], farElbow, 5.5, 6, L(darker(robe, 0.35)));
    limb(cr, farElbow, farHand, 6, 7, L(darker(robe, 0.35)));
    inked(cr, [&] { pathEllipse(cr, farHand, 3, 3); }, L(darker(boneWhite, 0.4)));
    // Feet peep out under the hem.
    for (int i = 0; i < 2; ++i) {
        const Pt toe = s.ankle[i] + Pt{9, 2};
        inked(cr, [&] { pathBlob(cr, {s.ankle[i] + Pt{-3, -2}, s.ankle[i] + Pt{3, -3}, toe + Pt{0, -1.5}, toe + Pt{1, 1.5}, s.ankle[i] + Pt{-3, 3}}); },
              L(darker(rgb(40, 30, 30), i == 0 ? 0.3 : 0)));
    }
    // The robe: from the shoulders out to a ragged hem at the feet, swaying with the stride.
    const double sway = (s.ankle[1].x - s.ankle[0].x) * 0.25;
    const Pt shoulderL = s.neckBase + fwd * -11 + axis * -2, shoulderR = s.neckBase + fwd * 10 + axis * -2;
    std::vector<Pt> hem;
    // Nine points from 20 behind the feet point to 20 ahead of it. Every second one is 3.5 higher,
    // at -6 instead of -2.5, which makes the ragged edge. The heights count from the ground and
    // not from the hip, so the hem stays down when the body leans.
    for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        const double x = -20 + 40 * t + sway;
        hem.push_back({x, -2.5 - (k % 2 ? 3.5 : 0)});
    }
    inked(cr,
          [&] {
              // The outline goes down the back, along the hem from back to front, up the front and
              // over the shoulders. The hem's points have to run in that direction, or the polygon
              // would cross itself.
              std::vector<Pt> outline = {shoulderL, s.hip + fwd * -13 + axis * 2};
              outline.insert(outline.end(), hem.begin(), hem.end());
              outline.push_back(s.hip + fwd * 14 + axis * 4);
              outline.push_back(shoulderR);
              outline.push_back(s.neckBase + axis * 2);
              pathPolygon(cr, outline);
          },
          L(robe, 1.4, 0.45));
    // Red trim down the front and a belt of skulls.
    setColour(cr, robeTrim);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, (s.neckBase + fwd * 5).x, (s.neckBase + fwd * 5).y);
    cairo_line_to(cr, hem.back().x - 10, -4);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        const Pt c = s.hip + axis * 3 + fwd * (-6 + k * 7);
        inked(cr, [&] { pathEllipse(cr, c, 2.4, 2.6); }, L(boneWhite, 0.7));
        setColour(cr, ink);
        cairo_new_path(cr);
        pathEllipse(cr, c + Pt{-0.8, -0.4}, 0.6, 0.7);
        pathEllipse(cr, c + Pt{0.8, -0.4}, 0.6, 0.7);
        cairo_fill(cr);
    }
    // Hood, horns and a skull mask with burning eyes.
    const Pt head = s.neckBase + axis * 8 + fwd * 3;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, f.pose.headTilt * pi / 180);
    // The far horn comes before the hood and the near one after the mask, so the hood hides the
    // root of the first and the second stands in front.
    hornPath(cr, {-4, -6}, {-17, -20}, -6, 3.2, L(rgb(40, 34, 34), 1.1));
    inked(cr, [&] { pathBlob(cr, {{-10, 6}, {-11, -4}, {-5, -11}, {4, -11}, {10, -5}, {9, 6}, {2, 9}}); }, L(darker(robe, 0.2), 1.3));
    inked(cr, [&] { pathBlob(cr, {{-1, -6}, {5, -6.5}, {8.5, -2}, {8, 3}, {5.5, 6.5}, {1, 6}, {-1.5, 1}}); }, L(boneWhite, 1.0));
    setColour(cr, rgb(20, 12, 16));
    cairo_new_path(cr);
    pathEllipse(cr, {4.5, -1.5}, 2.0, 1.8);
    cairo_fill(cr);
    eye(cr, {4.6, -1.4}, f.casting ? 1.2 : 0.8, sorcery);
    cairo_set_line_width(cr, 0.7);
    for (double x = 2.5; x <= 7; x += 1.5) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x, 6);
        cairo_stroke(cr);
    }
    hornPath(cr, {3, -9}, {14, -22}, 5, 3.2, L(rgb(58, 50, 48), 1.1));
    cairo_restore(cr);
    // The staff in the near hand, then the near sleeve over it.
    staff(cr, nearHand - f.staffTop * 0.45, nearHand + f.staffTop, f.casting);
    const Pt nearElbow = bendJoint(s.shoulder[1], nearHand, 16, 15, 1);
    limb(cr, s.shoulder[1], nearElbow, 6, 6.5, L(robe));
    limb(cr, nearElbow, nearHand, 6.5, 7.5, L(robe));
    setColour(cr, robeTrim);
    cairo_set_line_width(cr, 1.8);
    cairo_new_path(cr);
    pathEllipse(cr, lerp(nearElbow, nearHand, 0.85), 6, 3, limbAngle(nearElbow, nearHand) * -1);
    cairo_stroke(cr);
    inked(cr, [&] { pathEllipse(cr, nearHand, 3.2, 3.0); }, L(boneWhite));
    if (f.casting) {
        // The light floats halfway between the hands and 6 above that, so it moves with the pose
        // without a position of its own. It is painted last and shines over the sleeves.
        const Pt orb = lerp(farHand, nearHand, 0.5) + Pt{0, -6};
        cairo_pattern_t* halo = cairo_pattern_create_radial(orb.x, orb.y, 0, orb.x, orb.y, 18);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 1);
        // A quarter of the radius, 4.5 from the centre, is where white has turned to the full
        // colour; from there it fades out to 18.
        cairo_pattern_add_color_stop_rgba(halo, 0.25, sorcery.r, sorcery.g, sorcery.b, 0.9);
        cairo_pattern_add_color_stop_rgba(halo, 1, sorcery.r, sorcery.g, sorcery.b, 0);
        cairo_set_source(cr, halo);
        cairo_new_path(cr);
        pathEllipse(cr, orb, 18, 18);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
        // Crackling arcs.
        Dice dice(7);
        // The Dice above is made anew with a constant seed on each call, so the arcs do not depend
        // on which pictures were painted before this one.
        setColour(cr, withAlpha(lighter(sorcery, 0.5), 0.9));
        cairo_set_line_width(cr, 0.9);
        for (int k = 0; k < 5; ++k) {
            Pt p = orb;
            const double a = dice.uniform(0, tau);
            cairo_move_to(cr, p.x, p.y);
            for (int j = 0; j < 4; ++j) {
                // Every arc takes four steps of 5 in its direction, each shaken by up to 2, and so
                // ends around the rim of the glow. The braces fix the order of the two draws, x
                // before y; with a plain function call the order would be open and the picture
                // could differ between compilers.
                p = p + Pt{std::cos(a) * 5 + dice.uniform(-2, 2), std::sin(a) * 5 + dice.uniform(-2, 2)};
                cairo_line_to(cr, p.x, p.y);
            }
            cairo_stroke(cr);
        }
    }
}

// Credits figures: the makers, drawn big-headed ---------------------------------------------

struct Maker {
    Colour shirt, trousers, skin, hair;
    int prop;  // 0 headphones and drumsticks, 1 glasses and a pencil, 2 beard and a microphone
};

// The pose is the same for everyone; colours and the prop make the difference. The head is put on
// with plain screen offsets, which works because the stance has no lean.
void paintMaker(cairo_t* cr, const Maker& m)
{
    Proportions body;
    body.thigh = 9;
    body.shin = 9;
    body.footLength = 5;
    body.footHeight = 2.5;
    body.torso = 17;
    body.shoulderDrop = 3;
    body.shoulderSpread = 4;
    body.hipSpread = 5;
    Pose pose = stance(8, 4, 0);
    const Skeleton s = solve(body, pose);
    const LegStyle legs{m.trousers, m.trousers, rgb(40, 36, 36), 3.2, 2.8, 2.4, body.footLength, body.footHeight};
    drawArm(cr, s.shoulder[0], s.shoulder[0] + Pt{-3, 12}, 8, 8, -1, 2.6, 2.3, m.shirt, m.skin, 2.3, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    drawTorso(cr, s.hip, s.neckBase, 6, 6, 6.5, 6.5, 0, L(m.shirt));
    drawLeg(cr, s, 1, legs, 0);
    const Pt head = s.neckBase + Pt{1, -10};
    inked(cr, [&] { pathEllipse(cr, head, 9, 9.5); }, L(m.skin));
    inked(cr, [&] { pathBlob(cr, {head + Pt{-9.5, 1}, head + Pt{-8, -8}, head + Pt{0, -11}, head + Pt{8, -7}, head + Pt{6, -4}, head + Pt{-2, -5}, head + Pt{-5, 3}}); },
          L(m.hair));
    setColour(cr, ink);
    cairo_new_path(cr);
    pathEllipse(cr, head + Pt{4.5, -1}, 1.1, 1.5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, head.x + 3, head.y + 4.5);
    cairo_curve_to(cr, head.x + 5, head.y + 6, head.x + 7, head.y + 5, head.x + 7.5, head.y + 4);
    cairo_stroke(cr);
    const Pt hand = s.shoulder[1] + Pt{9, 4};
    // Any value other than 0 and 1 ends in the last branch and gets the beard and the microphone.
    if (m.prop == 0) {
        setColour(cr, rgb(40, 40, 44));
        cairo_set_line_width(cr, 2.0);
        // Without a new path, cairo_arc would draw a line from the last point to the start of the
        // arc.
        cairo_new_path(cr);
        // Angles grow clockwise on the screen, so the arc from 1.05 pi to 1.95 pi passes 1.5 pi,
        // the top of the head, as a headband should.
        cairo_arc(cr, head.x, head.y, 10.5, pi * 1.05, pi * 1.95);
        cairo_stroke(cr);
        inked(cr, [&] { pathRoundedRect(cr, head.x - 3.5, head.y - 3, 5, 8, 2); }, L(rgb(180, 30, 30)));
        limb(cr, hand, hand + Pt{9, -7}, 0.9, 0.7, L(rgb(210, 180, 120), 0.7));
    } else if (m.prop == 1) {
        setColour(cr, ink);
        cairo_set_line_width(cr, 0.9);
        cairo_new_path(cr);
        pathEllipse(cr, head + Pt{4.5, -1}, 3, 2.6);
        cairo_stroke(cr);
        limb(cr, hand, hand + Pt{6, -8}, 0.9, 0.6, L(rgb(240, 200, 60), 0.7));
    } else {
        inked(cr, [&] { pathBlob(cr, {head + Pt{-4, 3}, head + Pt{8, 3}, head + Pt{6, 9}, head + Pt{1, 11}, head + Pt{-3, 8}}); }, L(m.hair));
        limb(cr, hand, hand + Pt{2, -6}, 1.2, 1.2, L(rgb(50, 50, 54), 0.8));
        inked(cr, [&] { pathEllipse(cr, hand + Pt{2.5, -8}, 2.6, 3.2); }, L(rgb(150, 150, 160), 0.9));
    }
    // Comes last so that the fist closes over whatever the branch above put in the hand.
    drawArm(cr, s.shoulder[1], hand, 8, 8, 1, 2.7, 2.4, m.shirt, m.skin, 2.4, 0);
}

// One canvas for all pictures of a kind. In each entry below originX is half the width, so turning
// a picture round would keep the feet in place.
struct KindArt {
    const char* folder;
    int width, height;
    double originX, soles;  // the feet point; the soles rest on the row above `soles`
    std::map<std::string, std::function<void(cairo_t*)>> frames;
};

// Hides the different frame types behind one kind of function, so that the table can hold every
// figure. Both arguments must name the same Frame type, which ties a set of poses to the painter
// that understands it.
template <typename Frame>
std::map<std::string, std::function<void(cairo_t*)>> painters(const std::map<std::string, Frame>& frames,
                                                              void (*paint)(cairo_t*, const Frame&))
{
    std::map<std::string, std::function<void(cairo_t*)>> result;
    // The pose is copied into the function. The map it comes from is a local of one block in
    // allKinds and is gone by the time a picture is painted.
    for (const auto& [name, f] : frames)
        result[name] = [f = f, paint](cairo_t* cr) { paint(cr, f); };
    return result;
}

const std::vector<KindArt>& allKinds()
{
    // Built once, on the first call, and kept until the program ends without change. The recipes
    // rely on that, as they hold pointers to its entries.
    static const std::vector<KindArt> kinds = [] {
        std::vector<KindArt> result;

        // BadBrother. The hammer lands 55 pixels ahead and 33 up, where the game puts its blow.
        {
            std::map<std::string, BruteFrame> frames;
            for (int k = 0; k < 2; ++k) {
                // The -44.0 matters: with integers the sum inside the braces would be a narrowing
                // conversion, which the compiler rejects for a value that is not constant. The two
                // pictures give laughs of 0.6 and 1, the second with the body more upright.
                BruteFrame f{stance(10, 8, 24 - k * 4), {{10.0, -44.0 + k}, -115}, 0.6 + 0.4 * k};
                f.pose.headTilt = 0;
                frames["laugh" + std::to_string(k)] = f;
            }
            for (int k = 0; k < 4; ++k) {
                BruteFrame f{walkPose(k / 4.0, 20, 26), {{14, -40}, 25 + 6 * std::sin(tau * k / 4)}, 0};
                frames["walk" + std::to_string(k)] = f;
            }
            frames["hammer0"] = {stance(12, 10, 8), {{-2, -86}, -150}, 0};
            frames["hammer1"] = {stance(14, 14, 22), {{12, -76}, -70}, 0};
            BruteFrame impact{stance(18, 24, 40), {{18, -48}, 0}, 0};
            // Aims from the grip at the point of the blow: 37 ahead and 15 down is about 22
            // degrees. The distance is 39.9 and the handle 40 long, so the hammer's head lands
            // almost exactly there. Moving the grip means checking that distance again.
            impact.hammer.angle = std::atan2(-33 - -48, 55 - 18) * 180 / pi;
            frames["hammer2"] = impact;
            result.push_back({"badbrother", 160, 128, 80, 115, painters(frames, paintBrute)});
        }
        // Longmoan: the claws come down 34 ahead and 33 up on its second attack picture.
        {
            std::map<std::string, GhoulFrame> frames;
            for (int k = 0; k < 4; ++k) {
                // The hands bob against each other: at k = 1 the far one is 9 below its shoulder
                // and the near one 1. The mouth goes between half open and open on every other
                // picture.
                GhoulFrame f{walkPose(k / 4.0, 18, 24), {{16, 6 + 3 * std::sin(tau * k / 4)}, {17, 4 - 3 * std::sin(tau * k / 4)}},
                             0.5 + 0.5 * (k % 2), false};
                // Twelve more degrees in both knees on each picture, so that it walks with legs
                // that do not straighten.
                for (auto& leg : f.pose.legs)
                    leg.knee += 12;
                frames["walk" + std::to_string(k)] = f;
            }
            GhoulFrame jump{stance(20, 70, 18), {{10, -14}, {14, -12}}, 1, true};
            // Replaces the thighs that stance set to -20 and 48. In the air both go forward, while
            // the knees keep their 70.
            jump.pose.legs[0].thigh = 40;
            jump.pose.legs[1].thigh = 60;
            frames["jump"] = jump;
            frames["attack0"] = {stance(12, 18, 8), {{-8, -16}, {-4, -18}}, 1, false};
            frames["attack1"] = {stance(16, 22, 30), {{14, 3}, {20, 0}}, 1, false};
            frames["attack2"] = {stance(16, 24, 36), {{8, 14}, {12, 14}}, 0.5, false};
            result.push_back({"longmoan", 96, 128, 48, 115, painters(frames, paintGhoul)});
        }
        // Skarvel: the blade sweeps through 32 ahead, 28 up on the third picture.
        {
            std::map<std::string, SkeletonFrame> frames;
            frames["idle"] = {stance(10, 10, 6), {{9, -30}, -60}, {-3, 12}, false};
            for (int k = 0; k < 4; ++k) {
                // The free arm swings against the leg on its side: at k = 1 the far thigh is at
                // its furthest back, -38, and the far hand furthest forward, at -8 + 10 = 2.
                SkeletonFrame f{walkPose(k / 4.0, 38, 18), {{8, -32 + 2 * std::sin(tau * k / 4)}, -30}, {-8 + 10 * std::sin(tau * k / 4), 10}, false};
                frames["run" + std::to_string(k)] = f;
            }
            SkeletonFrame jump{stance(20, 60, 10), {{6, -48}, -80}, {-9, -6}, true};
            // As in the ghoul's jump, these replace the stance's split legs with two drawn-up
            // ones.
            jump.pose.legs[0].thigh = 30;
            jump.pose.legs[1].thigh = 55;
            frames["jump"] = jump;
            frames["hit0"] = {stance(12, 12, -4), {{-2, -50}, -120}, {6, 8}, false};
            frames["hit1"] = {stance(14, 16, 12), {{12, -46}, -40}, {4, 10}, false};
            SkeletonFrame slash{stance(18, 22, 26), {{19, -33}, 0}, {-6, 12}, false};
            // From the grip to the target is 15 ahead and 5 down, about 18.4 degrees; the added 8
            // tips the blade further down, to about 26.4.
            slash.blade.angle = std::atan2(-28 - -33, 34 - 19) * 180 / pi + 8;
            frames["hit2"] = slash;
            result.push_back({"skarvel", 96, 128, 48, 126, painters(frames, paintSkeleton)});
        }
        // AmazonGirl: a wide slash 29 ahead at 38 up on her second attack picture.
        {
            std::map<std::string, AmazonFrame> frames;
            for (int k = 0; k < 2; ++k)
                frames["idle" + std::to_string(k)] = {stance(9, 8 + 3 * k, 3), {{9.0, -24.0 + k}, -70}, {-2, 12}, 20.0 + 8 * k, false};
            for (int k = 0; k < 4; ++k) {
                // Longer strides than the knight's or the ghoul's, with an amplitude of 40, and
                // the free hand again moves against the far leg, between -16 and 2.
                AmazonFrame f{walkPose(k / 4.0, 40, 16), {{9, -30 + 2 * std::sin(tau * k / 4)}, -20}, {-7 + 9 * std::sin(tau * k / 4), 9}, 5, false};
                frames["run" + std::to_string(k)] = f;
            }
            AmazonFrame jump{stance(18, 55, 10), {{5, -52}, -75}, {-8, -4}, 40, true};
            jump.pose.legs[0].thigh = 25;
            jump.pose.legs[1].thigh = 65;
            frames["jump"] = jump;
            frames["attack0"] = {stance(12, 12, -6), {{-4, -50}, -140}, {7, 6}, 25, false};
            frames["attack1"] = {stance(16, 18, 14), {{15, -40}, -10}, {-6, 8}, 10, false};
            frames["attack2"] = {stance(18, 24, 24), {{14, -28}, 40}, {-8, 6}, 5, false};
            result.push_back({"amazongirl", 96, 128, 48, 121, painters(frames, paintAmazon)});
        }
        // Bitter: the axe is raised into the room above the knight and lands 68 ahead, 54 up.
        {
            std::map<std::string, KnightFrame> frames;
            frames["idle"] = {stance(9, 6, 2), {{10, -34}, -72}, 14, false};
            for (int k = 0; k < 4; ++k)
                frames["walk" + std::to_string(k)] = {walkPose(k / 4.0, 20, 6), {{10, -36 + std::sin(tau * k / 4)}, -66}, 14, false};
            // The game strikes on the second picture; the third is the follow-through.
            frames["attack0"] = {stance(12, 10, -10), {{-4, -72}, -115}, 12, false};
            KnightFrame impact{stance(18, 18, 20), {{22, -46}, 0}, 12, false};
            // About -10.8 degrees, from the grip slightly upwards to the target 42 ahead and 8 up.
            // The blade is centred 42 along the handle, so its middle comes out at about (63.3,
            // -53.9), next to the point aimed at.
            impact.axe.angle = std::atan2(-54 - -46, 64 - 22) * 180 / pi;
            frames["attack1"] = impact;
            frames["attack2"] = {stance(18, 22, 28), {{22, -38}, 16}, 12, false};
            frames["defend"] = {stance(12, 14, -2), {{8, -58}, -10}, 22, true};
            // The two pictures tip him backwards step by step: the lean goes from -25 to -60, the
            // knees from 30 to 50, and the axe comes down with him.
            KnightFrame fall0{stance(6, 30, -25), {{-6, -44}, -140}, 14, false};
            KnightFrame fall1{stance(4, 50, -60), {{-14, -24}, -170}, 14, false};
            frames["fall0"] = fall0;
            frames["fall1"] = fall1;
            result.push_back({"bitter", 256, 256, 128, 248, painters(frames, paintKnight)});
        }
        // DarkGuild: its staff blow covers the great square the game checks in front of it.
        {
            std::map<std::string, BossFrame> frames;
            for (int k = 0; k < 4; ++k) {
                BossFrame f{walkPose(k / 4.0, 14, 4), {{-6, 24}, {12, 16}}, {6, -58}, false};
                // Adds a small swing to the far hand, which moves between 9 and 3 behind its
                // shoulder.
                f.hands[0].x += 3 * std::sin(tau * k / 4);
                frames["walk" + std::to_string(k)] = f;
            }
            // Over the three attack pictures the staff's top goes from behind the hand, (-30,
            // -52), over the front, (40, -44), to below the hand's height at (58, 10): one swing
            // from back to front. The last also casts.
            frames["attack0"] = {stance(10, 6, -6), {{-10, 20}, {4, -26}}, {-30, -52}, false};
            frames["attack1"] = {stance(12, 10, 8), {{-6, 22}, {22, -10}}, {40, -44}, false};
            frames["attack2"] = {stance(16, 14, 18), {{-4, 22}, {26, 8}}, {58, 10}, true};
            frames["magic"] = {stance(12, 6, -4), {{6, -24}, {20, -22}}, {8, -60}, true};
            frames["falling0"] = {stance(8, 26, -22), {{-16, 10}, {6, 20}}, {30, -50}, false};
            frames["falling1"] = {stance(6, 45, -55), {{-20, 0}, {10, 20}}, {40, -30}, false};
            result.push_back({"darkguild", 256, 256, 128, 248, painters(frames, paintBoss)});
        }
        // The makers, for the credits level.
        {
            const std::pair<const char*, Maker> makers[] = {
                {"pendric", {rgb(40, 40, 46), rgb(60, 60, 90), rgb(226, 180, 146), rgb(60, 40, 30), 0}},
                {"zelmar", {rgb(90, 120, 60), rgb(54, 54, 64), rgb(210, 160, 124), rgb(30, 24, 22), 1}},
                {"fasko", {rgb(150, 40, 40), rgb(70, 60, 50), rgb(220, 170, 130), rgb(140, 90, 40), 2}},
            };
            // Here a frame is a whole person and not a pose. The pairs go into a map because
            // painters takes one.
            std::map<std::string, Maker> frames;
            for (const auto& [name, maker] : makers)
                frames[name] = maker;
            // The soles are at 72, the full height of the canvas, so these figures stand on its
            // bottom edge.
            result.push_back({"credits", 64, 72, 32, 72, painters(frames, paintMaker)});
        }
        return result;
    }();
    return kinds;
}

}  // namespace

// Paints straight into the given context, without setting up a canvas. The caller must already
// have put the origin at the feet point, since the poses count from there. An unknown kind or
// picture name paints nothing and reports nothing.
void paintActor(cairo_t* cr, const std::string& kind, const std::string& frame)
{
    for (const KindArt& art : allKinds())
        if (kind == art.folder) {
            auto found = art.frames.find(frame);
            if (found != art.frames.end())
                found->second(cr);
            return;
        }
}

// Registers one picture for each frame in the table. The painting itself is put off until the
// recipe runs, so what its function needs must still exist then: the painter is copied, and the
// pointer to the entry is good because the table outlives this call.
void addActorRecipes(Recipes& recipes)
{
    for (const KindArt& art : allKinds()) {
        const std::string folder = art.folder;
        for (const auto& [name, paint] : art.frames)
            addPicture(recipes, "./images/actors/" + folder + "/" + name + ".png", folder, sources, name, art.width,
                       art.height, [paint = paint, art = &art](Canvas& c) {
                           // Sets up the feet point from the kind's own numbers before painting,
                           // the same for each of its frames, which keeps the feet still between
                           // pictures.
                           FigureFrame frame(c, art->originX, art->soles);
                           paint(frame.cr());
                       });
    }
}
