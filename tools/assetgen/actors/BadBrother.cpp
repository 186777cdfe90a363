// BadBrother: a hunchbacked brute with a sledgehammer. The hammer lands 55 pixels ahead and
// 33 up on the third attack picture, where the game puts its blow.

#include "ActorKinds.h"
#include "ActorParts.h"

#include <cmath>

namespace {

// Turns a small set of poses into cairo pictures. badBrotherArt fills a map of named frames and
// hands it to painters with paintBadBrother, which solves the pose into joints and paints from
// back to front: far arm and leg, torso, near leg, head, hammer, near arm. Later shapes cover
// earlier ones, so the order of the calls is the order of depth. Lengths are in drawing units with
// y growing downwards, so heights above the ground are negative.
const Colour skin = rgb(128, 140, 98);
const Colour rags = rgb(88, 64, 46);
const Colour iron = rgb(78, 78, 86);
const Colour woodHandle = rgb(112, 76, 44);

// Builds the hammer from two unit vectors: d runs along the handle and n lies across it, so the
// shapes turn together with w.angle. At an angle of 0, d is (1, 0) and n is (0, 1), which points
// down the picture; the spikes and the blood sit on that side.
void hammer(cairo_t* cr, const Weapon& w, double length)
{
    const Pt d = dir(w.angle);
    const Pt n{-d.y, d.x};
    const Pt start = w.grip - d * 6;
    const Pt head = w.grip + d * length;
    limb(cr, start, head, 2.2, 2.2, look(woodHandle, 1.0));
    // The corners run round the block in order, 14 units along the handle by 18 across; swapping
    // two neighbours would make the outline cross itself.
    const std::vector<Pt> block = {head + d * 7 + n * 9, head + d * 7 - n * 9, head - d * 7 - n * 9, head - d * 7 + n * 9};
    inked(cr, [&] { pathPolygon(cr, block); }, look(iron, 1.3));
    // Spikes on the striking face and a crust of blood.
    for (double k : {-5.0, 0.0, 5.0})
        inked(cr, [&] { pathPolygon(cr, {head + n * 9 + d * (k - 2), head + n * 13 + d * k, head + n * 9 + d * (k + 2)}); },
              look(lighter(iron, 0.3), 0.8));
    setColour(cr, withAlpha(blood, 0.85));
    cairo_new_path(cr);
    pathBlob(cr, {head + n * 9 + d * -6, head + n * 9 + d * 6, head + n * 5 + d * 4, head + n * 3 + d * -1, head + n * 6 + d * -5});
    cairo_fill(cr);
    inked(cr, [&] { pathPolygon(cr, {head - d * 7.5 + n * 9.5, head - d * 4 + n * 9.5, head - d * 4 - n * 9.5, head - d * 7.5 - n * 9.5}); },
          look(darker(iron, 0.3), 0.8));
}

struct BadBrotherFrame {
    Pose pose;
    Weapon hammer;
    double laugh;  // head thrown back, mouth open
};

void paintBadBrother(cairo_t* cr, const BadBrotherFrame& f)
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
    const LegStyle legs{rags, rags, rgb(60, 46, 36), 6.5, 5.5, 4.5, body.footLength, body.footHeight};
    // Upright, axis is (0, -1) and fwd is (1, 0), so offsets written in them lean with the body.
    // Hip and neck must not coincide, or the division has no direction to give.
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    // The arms start from these hand-placed points under the hump, not from the solved shoulders,
    // so these offsets are what to change when an arm has to move.
    const Pt farShoulder = s.neckBase + fwd * -6 + axis * -6;
    const Pt nearShoulder = s.neckBase + fwd * 2 + axis * -7;
    const Pt d = dir(f.hammer.angle);
    // Follows the hammer, 8 units behind the grip on the handle's line, so a frame need only place
    // the grip.
    const Pt farHand = f.hammer.grip - d * 8;

    drawArm(cr, farShoulder, farHand, body.upperArm, body.forearm, 1, 6.5, 6, skin, skin, 6, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    // The hump and the gut.
    drawTorso(cr, s.hip, s.neckBase, 9, 11, 9, 11, 14, look(skin, 1.3));
    // Ragged loincloth and a belt of rope.
    inked(cr,
          [&] {
              pathPolygon(cr, {s.hip + fwd * -10 + axis * 4, s.hip + fwd * 12 + axis * 4, s.hip + fwd * 11 + axis * -9,
                               s.hip + fwd * 5 + axis * -6, s.hip + fwd * 1 + axis * -11, s.hip + fwd * -4 + axis * -6,
                               s.hip + fwd * -10 + axis * -9});
          },
          look(rags));
    limb(cr, s.hip + fwd * -10 + axis * 4, s.hip + fwd * 12 + axis * 4, 1.8, 1.8, look(rgb(150, 130, 90), 0.8));
    // Scars and stitches across the gut.
    setColour(cr, withAlpha(ink, 0.7));
    cairo_set_line_width(cr, 0.9);
    const Pt scar0 = s.hip + axis * 14 + fwd * 2, scar1 = s.hip + axis * 22 + fwd * 9;
    cairo_move_to(cr, scar0.x, scar0.y);
    cairo_line_to(cr, scar1.x, scar1.y);
    cairo_stroke(cr);
    // Four stitches, at 0.15, 0.4, 0.65 and 0.9 of the way along the scar; the next step, 1.15,
    // ends the loop.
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
    // Until cairo_restore the head is drawn around its own origin, facing +x. The scale widens
    // strokes too, so the 1.4 brow line comes out 1.82 wide. Without the restore, the hammer and
    // near arm would land in head space.
    cairo_save(cr);
    cairo_translate(cr, headCentre.x, headCentre.y);
    cairo_rotate(cr, tilt * pi / 180);
    cairo_scale(cr, 1.3, 1.3);
    inked(cr, [&] { pathBlob(cr, {{-6, -4}, {-2, -9}, {5, -8}, {8, -3}, {9, 3}, {7, 8}, {0, 8}, {-5, 4}}); }, look(skin, 1.0));
    // A heavy brow ridge and a small ear.
    inked(cr, [&] { pathBlob(cr, {{0, -6.5}, {8.5, -4.5}, {8, -2.5}, {1, -4}}); }, look(darker(skin, 0.15), 0.8));
    inked(cr, [&] { pathEllipse(cr, {-2.5, 0}, 1.6, 2.2); }, look(darker(skin, 0.1), 0.7));
    // Open mouth when laughing, a grim underbite otherwise.
    setColour(cr, rgb(40, 10, 10));
    cairo_new_path(cr);
    // A laugh above 0 opens the mouth and drops the lower lip with it: its front point is at 7.2
    // for 0.6 and at 8 for 1. Exactly 0 takes the closed shape.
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
          look(rgb(60, 50, 44), 1.0));

    // The length 40 is tied to the impact frame in badBrotherArt, where the blow lies 39.9 units
    // from the grip. Drawing the near arm afterwards closes its hand over the handle.
    hammer(cr, f.hammer, 40);
    drawArm(cr, nearShoulder, f.hammer.grip, body.upperArm, body.forearm, 1, 7, 6.5, skin, skin, 6.5, 0);
}

}  // namespace

ActorArt badBrotherArt()
{
    std::map<std::string, BadBrotherFrame> frames;
    for (int k = 0; k < 2; ++k) {
        BadBrotherFrame f{stance(10, 8, 24 - k * 4), {{10.0, -44.0 + k}, -115}, 0.6 + 0.4 * k};
        f.pose.headTilt = 0;
        frames["laugh" + std::to_string(k)] = f;
    }
    for (int k = 0; k < 4; ++k) {
        // Over the four steps the sine is 0, 1, 0, -1, so the hammer nods through 25, 31, 25 and
        // 19 degrees.
        BadBrotherFrame f{walkPose(k / 4.0, 20, 26), {{14, -40}, 25 + 6 * std::sin(tau * k / 4)}, 0};
        frames["walk" + std::to_string(k)] = f;
    }
    // The swing turns clockwise on the picture, from -150, up and behind, through -70 to about 22
    // at the blow.
    frames["hammer0"] = {stance(12, 10, 8), {{-2, -86}, -150}, 0};
    frames["hammer1"] = {stance(14, 14, 22), {{12, -76}, -70}, 0};
    BadBrotherFrame impact{stance(18, 24, 40), {{18, -48}, 0}, 0};
    // Aims the handle from the grip (18, -48) at the blow (55, -33): atan2(15, 37) is about 22.1
    // degrees. Moving the grip means changing the numbers here too, and keeping the distance near
    // the 40 units that paintBadBrother passes as length.
    impact.hammer.angle = std::atan2(-33 - -48, 55 - 18) * 180 / pi;
    frames["hammer2"] = impact;
    return {"badbrother", "actors/BadBrother.cpp", 160, 128, 80, 115, painters(frames, paintBadBrother)};
}
