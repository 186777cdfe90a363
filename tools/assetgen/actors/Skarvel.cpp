// Skarvel: the bones of a fallen raider, horned helmet still on, quick with a rusty blade.
// The blade sweeps through 32 ahead, 28 up on the third attack picture.

#include "ActorKinds.h"
#include "ActorParts.h"

#include <cmath>

namespace {

// Paints a skeleton with a blade out of bones and knobs. skarvelArt lists the frames and painters
// joins them to paintSkarvel, which settles the airborne state on a copy of the pose, solves it
// and draws the far arm and leg, the trunk, the near leg, the skull, the blade and the near arm.
// boneLimb makes the arm and leg bones, while spine and ribs use limb directly. The near hand
// follows the blade's grip; the far one is set separately from its shoulder.
const Colour rust = rgb(140, 84, 52);

// Narrows from r at a to 0.85 r at b and puts a knob of 1.3 r on b alone, so the callers go
// outwards from the body. A thigh with r = 1.7 ends 1.445 thick under a knob of 2.21, which serves
// as the knee.
void boneLimb(cairo_t* cr, Pt a, Pt b, double r, double shade)
{
    limb(cr, a, b, r, r * 0.85, look(darker(boneWhite, shade), 0.9));
    inked(cr, [&] { pathEllipse(cr, b, r * 1.3, r * 1.3); }, look(darker(boneWhite, shade), 0.8));
}

struct SkarvelFrame {
    Pose pose;
    Weapon blade;
    Pt farHand;  // relative to the far shoulder
    bool airborne;
};

void paintSkarvel(cairo_t* cr, const SkarvelFrame& f)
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
    // Set on the copy and ahead of solve, since f is const and the joints come from these values.
    pose.grounded = !f.airborne;
    if (f.airborne)
        pose.lift = 6;
    const Skeleton s = solve(body, pose);
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    // Works from the solved joints of leg i, 0 being the far leg and 1 the near. Thigh, shin and
    // boot overlap in that order, so the boot covers the ankle knob.
    auto leg = [&](int i, double shade) {
        boneLimb(cr, s.hipJoint[i], s.knee[i], 1.7, shade);
        boneLimb(cr, s.knee[i], s.ankle[i], 1.5, shade);
        // The toe lies 6 units, the same as body.footLength, along the solved foot angle, which
        // std::cos and std::sin need in radians.
        const double a = s.footAngle[i] * pi / 180;
        const Pt toe = s.ankle[i] + Pt{std::cos(a), std::sin(a)} * 6 + Pt{0, 0.8};
        // An iron-shod boot, the only thing left whole.
        inked(cr, [&] { pathBlob(cr, {s.ankle[i] + Pt{-2, -1.2}, s.ankle[i] + Pt{2, -1.2}, toe + Pt{0.5, -0.8}, toe + Pt{0.5, 1}, s.ankle[i] + Pt{-2.2, 2}}); },
              look(darker(rgb(70, 60, 54), shade)));
    };
    const Pt farShoulder = s.shoulder[0], nearShoulder = s.shoulder[1];
    const Pt farHand = farShoulder + f.farHand;
    const Pt farElbow = bendJoint(farShoulder, farHand, 10, 10, 1);
    boneLimb(cr, farShoulder, farElbow, 1.5, 0.3);
    boneLimb(cr, farElbow, farHand, 1.3, 0.3);
    leg(0, 0.3);
    // Spine, pelvis and a cage of ribs.
    limb(cr, s.hip, s.neckBase, 1.4, 1.4, look(boneWhite, 0.9));
    inked(cr, [&] { pathBlob(cr, {s.hip + fwd * -4 + axis * 1, s.hip + fwd * 4 + axis * 2, s.hip + fwd * 3 + axis * -2, s.hip + fwd * -3 + axis * -2}); },
          look(boneWhite, 0.9));
    // The 21 repeats body.torso. From 0.5 to 0.86 of the way up the trunk the front ends draw in
    // from 6.5 to 4.7, which narrows the cage, and they hang 2.5 below the back ends.
    for (int r = 0; r < 4; ++r) {
        const double up = 0.5 + r * 0.12;
        const Pt a = s.hip + axis * (up * 21) + fwd * -1.5;
        const Pt b = s.hip + axis * (up * 21 - 2.5) + fwd * (6.5 - r * 0.6);
        limb(cr, a, b, 0.9, 0.8, look(darker(boneWhite, 0.05), 0.7));
    }
    // A scrap of the old cloak.
    inked(cr, [&] { pathPolygon(cr, {s.neckBase + fwd * -2, s.neckBase + fwd * -6 + axis * -3, s.hip + fwd * -8 + axis * 2, s.hip + fwd * -4 + axis * 5}); },
          look(rgb(80, 30, 30)));
    leg(1, 0);
    // Skull in the horned helmet.
    const Pt head = s.neckBase + axis * 5 + fwd * 1.5;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    // Until cairo_restore the coordinates belong to the skull, so helmet and horns tilt with it.
    // The blade and near arm use picture coordinates and have to wait for the restore.
    cairo_rotate(cr, f.pose.headTilt * pi / 180);
    inked(cr, [&] { pathBlob(cr, {{-4.5, -1}, {-3, -5}, {3, -5}, {5.5, -1.5}, {5.5, 2.5}, {3.5, 5.5}, {-1, 5}, {-4, 2}}); },
          look(boneWhite, 1.0));
    setColour(cr, rgb(28, 18, 18));
    cairo_new_path(cr);
    pathEllipse(cr, {2.8, -0.2}, 1.7, 1.6);
    pathPolygon(cr, {{5.2, 2}, {4.4, 3.6}, {5.6, 3.4}});
    cairo_fill(cr);
    eye(cr, {2.9, -0.2}, 0.55, rgb(255, 90, 40));
    cairo_set_line_width(cr, 0.6);
    // Runs through 1, 2.3, 3.6 and 4.9, giving four lines between the teeth; the next, 6.2, is
    // past the end.
    for (double x = 1; x <= 5; x += 1.3) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x, 5.6);
        cairo_stroke(cr);
    }
    inked(cr, [&] { pathBlob(cr, {{-5.5, -0.5}, {-4.5, -5.5}, {0.5, -7}, {5, -4.8}, {6, -1.5}}); }, look(rust));
    horn(cr, {-2, -6}, {-8, -11.5}, -2, 1.7, look(rgb(200, 190, 160), 0.9));
    horn(cr, {3, -6}, {8.5, -11}, 2, 1.7, look(rgb(210, 200, 170), 0.9));
    cairo_restore(cr);
    sword(cr, f.blade, 19, rgb(150, 120, 100));
    // The elbow is worked out from the grip, so moving the grip in a frame moves the whole arm.
    // The 10s repeat body.upperArm and body.forearm.
    const Pt nearElbow = bendJoint(nearShoulder, f.blade.grip, 10, 10, 1);
    boneLimb(cr, nearShoulder, nearElbow, 1.6, 0);
    boneLimb(cr, nearElbow, f.blade.grip, 1.4, 0);
}

}  // namespace

ActorArt skarvelArt()
{
    std::map<std::string, SkarvelFrame> frames;
    frames["idle"] = {stance(10, 10, 6), {{9, -30}, -60}, {-3, 12}, false};
    for (int k = 0; k < 4; ++k) {
        // One sine drives both hands: the far hand swings 10 units either way while the grip bobs
        // by 2, so that hand is furthest forward when the blade is lowest.
        SkarvelFrame f{walkPose(k / 4.0, 38, 18), {{8, -32 + 2 * std::sin(tau * k / 4)}, -30}, {-8 + 10 * std::sin(tau * k / 4), 10}, false};
        frames["run" + std::to_string(k)] = f;
    }
    SkarvelFrame jump{stance(20, 60, 10), {{6, -48}, -80}, {-9, -6}, true};
    // Overrides the thighs from stance with 30 for the far leg and 55 for the near, so they do not
    // move as a pair.
    jump.pose.legs[0].thigh = 30;
    jump.pose.legs[1].thigh = 55;
    frames["jump"] = jump;
    frames["hit0"] = {stance(12, 12, -4), {{-2, -50}, -120}, {6, 8}, false};
    frames["hit1"] = {stance(14, 16, 12), {{12, -46}, -40}, {4, 10}, false};
    SkarvelFrame slash{stance(18, 22, 26), {{19, -33}, 0}, {-6, 12}, false};
    // The line from the grip (19, -33) to (34, -28) slopes down by atan2(5, 15), about 18.4
    // degrees, and the extra 8 turns the blade to 26.4. Changing the grip above calls for the same
    // change in this line.
    slash.blade.angle = std::atan2(-28 - -33, 34 - 19) * 180 / pi + 8;
    frames["hit2"] = slash;
    return {"skarvel", "actors/Skarvel.cpp", 96, 128, 48, 126, painters(frames, paintSkarvel)};
}
