// Bitter: a cursed knight in pale steel with a great axe; the game tints these same pictures
// yellow for the GoldenBitter. The axe is raised into the room above the knight and lands
// 68 ahead, 54 up on the second attack picture.

#include "ActorKinds.h"
#include "ActorParts.h"

#include <cmath>

namespace {

// Paints an armoured figure whose two hands and axe are all placed from one grip point and angle.
// bitterArt builds the named frames, and painters joins them to paintBitter, which solves the pose
// and layers the shapes from cape to near arm. greatAxe is called between the helmet and the near
// arm, so the weapon passes in front of the body yet behind the hand that holds it. Offsets along
// the torso's own directions let the cape, the plates and the helmet's place follow a lean.
const Colour steelPale = rgb(198, 198, 206);
const Colour steelDark = rgb(112, 112, 124);
const Colour cape = rgb(120, 26, 24);

// Lays the axe out from the grip: the handle runs 18 units back and 46 forward, and n points to
// the blade's side. As the axe swings from upright to level, n turns from forward to down, so the
// blade leads the chop.
void greatAxe(cairo_t* cr, const Weapon& w)
{
    const Pt d = dir(w.angle);
    const Pt n{-d.y, d.x};
    const Pt butt = w.grip - d * 18;
    const Pt end = w.grip + d * 46;
    limb(cr, butt, end, 1.8, 1.8, look(rgb(74, 52, 36), 1.0));
    // A bearded crescent blade on one side, a spike on the other.
    const Pt c = end - d * 4;
    // Both tips are set from c, 42 units out from the grip (46 less 4). The upper tip is therefore
    // 56 out and 17 to the side, the lower one 29 out and 15 to the side.
    const Pt upperTip = c + d * 14 + n * 17, lowerTip = c - d * 13 + n * 15;
    inked(cr,
          [&] {
              cairo_move_to(cr, (c + d * 8 + n * 2.5).x, (c + d * 8 + n * 2.5).y);
              cairo_line_to(cr, upperTip.x, upperTip.y);
              // The control points at 25 pull the edge outwards, but the curve does not reach
              // them: halfway along it is 22.75 from the handle's line.
              cairo_curve_to(cr, (c + d * 9 + n * 25).x, (c + d * 9 + n * 25).y, (c - d * 7 + n * 25).x,
                             (c - d * 7 + n * 25).y, lowerTip.x, lowerTip.y);
              // Cuts in under the lower tip, which leaves the beard of the blade standing clear of
              // the handle.
              cairo_curve_to(cr, (c - d * 6 + n * 10).x, (c - d * 6 + n * 10).y, (c - d * 6 + n * 4).x,
                             (c - d * 6 + n * 4).y, (c - d * 6 + n * 2.5).x, (c - d * 6 + n * 2.5).y);
              cairo_close_path(cr);
          },
          look(steelPale, 1.3));
    // The honed edge catches the light.
    setColour(cr, withAlpha(rgb(255, 255, 255), 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, (upperTip - d * 1 - n * 1.5).x, (upperTip - d * 1 - n * 1.5).y);
    // The same sweep with its controls at 22 and its ends drawn in by 1.5, so the light stays
    // inside the outline: 20.1 out at the middle against 22.75.
    cairo_curve_to(cr, (c + d * 8 + n * 22).x, (c + d * 8 + n * 22).y, (c - d * 6 + n * 22).x, (c - d * 6 + n * 22).y,
                   (lowerTip + d * 1.5 - n * 1.5).x, (lowerTip + d * 1.5 - n * 1.5).y);
    cairo_stroke(cr);
    inked(cr, [&] { pathPolygon(cr, {c + d * 3 - n * 1.5, c - n * 9, c - d * 3 - n * 1.5}); }, look(steelDark, 1.0));
    inked(cr, [&] { pathPolygon(cr, {end + n * 1.5, end + d * 7, end - n * 1.5}); }, look(steelDark, 0.9));
    setColour(cr, withAlpha(blood, 0.9));
    cairo_new_path(cr);
    pathBlob(cr, {c + d * 10 + n * 17, c + d * 3 + n * 21, c + d * 1 + n * 17, c + d * 6 + n * 14});
    cairo_fill(cr);
}

struct BitterFrame {
    Pose pose;
    Weapon axe;
    double farGrip;  // how far down the handle the far hand holds
    bool shieldUp;
};

void paintBitter(cairo_t* cr, const BitterFrame& f)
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
    // axis points up the torso and fwd ahead of it, both one unit long. The division is by the
    // distance from hip to neck, so the solved torso must have some length.
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    const Pt d = dir(f.axe.angle);
    // The cape hangs behind.
    inked(cr,
          [&] {
              pathBlob(cr, {s.neckBase + fwd * -4, s.neckBase + fwd * -9 + axis * -10, s.hip + fwd * -13 + axis * -14,
                            s.hip + fwd * -6 + axis * -18, s.hip + fwd * -3 + axis * -4, s.neckBase + fwd * 0 + axis * -4});
          },
          look(cape));
    // farGrip is measured back from the near hand along the handle. The two lengths of 11 repeat
    // body.upperArm and body.forearm, so a change there belongs here and in the near arm as well.
    drawArm(cr, s.shoulder[0], f.axe.grip - d * f.farGrip, 11, 11, 1, 3.6, 3.1, steelDark, steelDark, 3.2, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    // Breastplate with a ridge, a skirt of plates.
    drawTorso(cr, s.hip, s.neckBase, 6, 6.5, 6, 8, 1, look(steelPale, 1.2, 0.45));
    setColour(cr, withAlpha(ink, 0.5));
    cairo_set_line_width(cr, 0.8);
    const Pt r0 = s.hip + axis * 8 + fwd * 5, r1 = s.neckBase + axis * -2 + fwd * 6.5;
    cairo_move_to(cr, r0.x, r0.y);
    cairo_line_to(cr, r1.x, r1.y);
    cairo_stroke(cr);
    // The plates are 4 units deep but step down by 3.5, so neighbours overlap by 0.5: the first
    // spans 3 to -1 from the hip, the second -0.5 to -4.5.
    for (int k = 0; k < 3; ++k)
        inked(cr, [&] { pathPolygon(cr, {s.hip + axis * (3 - k * 3.5) + fwd * -7, s.hip + axis * (3 - k * 3.5) + fwd * 7.5, s.hip + axis * (-1 - k * 3.5) + fwd * 8,
                                         s.hip + axis * (-1 - k * 3.5) + fwd * -7.5}); },
              look(k % 2 ? steelDark : steelPale, 0.9));
    drawLeg(cr, s, 1, legs, 0);
    // Pauldron and helmet: a great helm with a slit that glows, a crown of spikes.
    inked(cr, [&] { pathEllipse(cr, s.shoulder[1] + Pt{0, -1}, 5.5, 4.5); }, look(steelPale, 1.1));
    const Pt head = s.neckBase + axis * 6.5 + fwd * 1;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    // Takes back 0.3 of the lean, in degrees, so the helm stays more level than the torso: a lean
    // of 20 turns it by -6.
    cairo_rotate(cr, (f.pose.headTilt - f.pose.lean * 0.3) * pi / 180);
    // The spikes come before the helmet because their bases at -6 lie under its top edge at -7.
    // They shorten away from the centre: the tip is at -11.1 for x = -1 and at -9.5 for x = 5.
    for (double x : {-4.0, -1.0, 2.0, 5.0})
        inked(cr, [&] { pathPolygon(cr, {{x - 1.4, -6}, {x, -11.5 + std::fabs(x) * 0.4}, {x + 1.4, -6}}); }, look(steelDark, 0.8));
    inked(cr, [&] { pathRoundedRect(cr, -6, -7, 13, 14, 3); }, look(steelPale, 1.2, 0.45));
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

}  // namespace

ActorArt bitterArt()
{
    std::map<std::string, BitterFrame> frames;
    frames["idle"] = {stance(9, 6, 2), {{10, -34}, -72}, 14, false};
    // The sine moves the grip by one unit over the stride: -36, -35, -36, -37.
    for (int k = 0; k < 4; ++k)
        frames["walk" + std::to_string(k)] = {walkPose(k / 4.0, 20, 6), {{10, -36 + std::sin(tau * k / 4)}, -66}, 14, false};
    // The game strikes on the second picture; the third is the follow-through.
    frames["attack0"] = {stance(12, 10, -10), {{-4, -72}, -115}, 12, false};
    BitterFrame impact{stance(18, 18, 20), {{22, -46}, 0}, 12, false};
    // Points the axe from the grip (22, -46) towards (64, -54), 42.8 units off at about -10.8
    // degrees. c in greatAxe is 42 along the handle, so the blade comes to rest within a unit of
    // that point. Move the grip and these numbers must move with it.
    impact.axe.angle = std::atan2(-54 - -46, 64 - 22) * 180 / pi;
    frames["attack1"] = impact;
    frames["attack2"] = {stance(18, 22, 28), {{22, -38}, 16}, 12, false};
    frames["defend"] = {stance(12, 14, -2), {{8, -58}, -10}, 22, true};
    // The two falls lower the grip from -44 to -24 and swing the axe back past the body, ending at
    // -170, nearly level behind.
    frames["fall0"] = {stance(6, 30, -25), {{-6, -44}, -140}, 14, false};
    frames["fall1"] = {stance(4, 50, -60), {{-14, -24}, -170}, 14, false};
    return {"bitter", "actors/Bitter.cpp", 256, 256, 128, 248, painters(frames, paintBitter)};
}
