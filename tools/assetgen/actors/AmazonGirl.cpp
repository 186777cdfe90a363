// AmazonGirl: a wild warrior of the dark guild with a curved blade. A wide slash 29 ahead at
// 38 up on her second attack picture.

#include "ActorKinds.h"
#include "ActorParts.h"

#include <cmath>

namespace {

// Inside this namespace the name hides any global tan() that <cmath> declares; write std::tan for
// the function.
const Colour tan = rgb(204, 148, 108);
const Colour leather = rgb(94, 56, 40);
const Colour hair = rgb(150, 38, 26);

// The blade's grip is measured from the feet point, with negative y above the ground, unlike the
// far hand. Moving the pose therefore carries the far hand along but leaves the blade where it is.
struct AmazonGirlFrame {
    Pose pose;
    Weapon blade;
    Pt farHand;    // relative to the far shoulder
    double hairSwing;  // degrees the hair streams back
    bool airborne;
};

// Paints from far to near, each part covering the last: hair, far arm and leg, torso, clothes,
// near leg, head, sword, near arm. Index 0 is the far side, darkened by 0.3, and index 1 the near
// side.
void paintAmazonGirl(cairo_t* cr, const AmazonGirlFrame& f)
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
    // The arm calls and the bracelet below repeat these two lengths as plain 9.5, so change them
    // together.
    body.upperArm = 9.5;
    body.forearm = 9.5;
    Pose pose = f.pose;
    // Taken from `airborne`, so whatever a frame's pose says about being grounded is overwritten.
    pose.grounded = !f.airborne;
    if (f.airborne)
        pose.lift = 8;
    const Skeleton s = solve(body, pose);
    const LegStyle legs{tan, tan, leather, 3.3, 2.5, 1.9, body.footLength, body.footHeight};
    // The same up and forward directions as in drawTorso(), so that head and clothes follow the
    // lean of the body.
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    const Pt head = s.neckBase + axis * 5.5 + fwd * 0.8;

    // Hair streams out behind her first.
    const Pt back = dir(180 + f.hairSwing);
    // A larger hairSwing lifts the hair, since angles past 180 point up and to the left. At 20 the
    // farthest strand ends about 19.7 behind the head and 1.2 above its centre.
    inked(cr, [&] {
        pathBlob(cr, {head + Pt{-1, -6.5}, head + back * 9 + Pt{0, -5}, head + back * 17 + Pt{0, 0}, head + back * 21 + Pt{0, 6},
                      head + back * 13 + Pt{0, 7}, head + back * 15 + Pt{0, 12}, head + back * 6 + Pt{0, 11}, head + Pt{-3, 12},
                      head + Pt{-4.5, 3}});
    }, look(hair));
    drawArm(cr, s.shoulder[0], s.shoulder[0] + f.farHand, 9.5, 9.5, 1, 2.2, 1.9, tan, tan, 2, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    drawTorso(cr, s.hip, s.neckBase, 4.8, 5.2, 4, 6, 0, look(tan));
    // Leather: a top and a short skirt of strips, a belt with a skull.
    inked(cr, [&] { pathBlob(cr, {s.hip + axis * 12 + fwd * -3.5, s.hip + axis * 12 + fwd * 6.2, s.hip + axis * 16 + fwd * 6.6, s.hip + axis * 16.5 + fwd * -3.5}); },
          look(leather));
    inked(cr,
          [&] {
              // Negative steps along the axis lie below the hip. The hem alternates between about
              // -6 and -4, which cuts the skirt into strips.
              pathPolygon(cr, {s.hip + axis * 2.5 + fwd * -5.5, s.hip + axis * 2.5 + fwd * 6, s.hip + axis * -6 + fwd * 7, s.hip + axis * -4 + fwd * 3,
                               s.hip + axis * -7 + fwd * 0, s.hip + axis * -4 + fwd * -3, s.hip + axis * -6 + fwd * -6.5});
          },
          look(leather));
    inked(cr, [&] { pathEllipse(cr, s.hip + axis * 2 + fwd * 4, 1.6, 1.6); }, look(boneWhite, 0.6));
    // Drawn after the skirt, so the near thigh lies over the leather.
    drawLeg(cr, s, 1, legs, 0);
    // Head: fierce eyes, war paint, hair falling over the far side.
    cairo_save(cr);
    // From here to the restore, points are relative to the centre of the head and turn with its
    // tilt. The sword and near arm need the figure's own coordinates back.
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, f.pose.headTilt * pi / 180);
    inked(cr, [&] { pathBlob(cr, {{-4, -1}, {-2.5, -5}, {2.5, -5.5}, {5, -2}, {5.2, 1.2}, {4, 4.2}, {0.5, 5}, {-3, 3}}); }, look(tan, 1.0));
    setColour(cr, rgb(30, 20, 40));
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 1.2, -1.2);
    cairo_line_to(cr, 5, -1.6);
    cairo_stroke(cr);
    setColour(cr, rgb(240, 236, 220));
    // The white goes over the dark stroke just drawn, which is left showing as a rim around the
    // eye.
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
    // Last on the head, so the fringe overlaps the edge of the face.
    inked(cr, [&] { pathBlob(cr, {{-4.5, 2}, {-4.5, -4}, {-1, -6.5}, {3.5, -6.2}, {5.5, -4}, {2, -4.2}, {-1, -2}, {-2, 3}}); }, look(hair, 1.0));
    cairo_restore(cr);
    sword(cr, f.blade, 20, rgb(200, 204, 214));
    // Drawn after the sword so that the hand closes over the grip.
    drawArm(cr, s.shoulder[1], f.blade.grip, 9.5, 9.5, 1, 2.3, 2.0, tan, tan, 2.1, 0);
    // Bone bracelet.
    inked(cr, [&] { pathEllipse(cr, lerp(bendJoint(s.shoulder[1], f.blade.grip, 9.5, 9.5, 1), f.blade.grip, 0.7), 2.4, 2.4); },
          look(boneWhite, 0.7));
    // The bracelet sits 0.3 of the forearm, about 2.9, from the grip and with its radius of 2.4
    // overlaps the fist, so the fist is painted again on top.
    inked(cr, [&] { pathEllipse(cr, f.blade.grip, 2.1, 2.0); }, look(tan, 0.9));
}

}  // namespace

ActorArt amazonGirlArt()
{
    std::map<std::string, AmazonGirlFrame> frames;
    // The second picture bends the knees 3 degrees more, lowers the grip by 1 and lifts the hair
    // by 8 degrees.
    for (int k = 0; k < 2; ++k)
        frames["idle" + std::to_string(k)] = {stance(9, 8 + 3 * k, 3), {{9.0, -24.0 + k}, -70}, {-2, 12}, 20.0 + 8 * k, false};
    // Quarter steps of one cycle, so a fifth picture would equal the first. The sine runs 0, 1, 0,
    // -1, which puts the far hand at -7, 2, -7 and -16; the last is about 18.4 from the shoulder,
    // just within the arm's 19.
    for (int k = 0; k < 4; ++k) {
        AmazonGirlFrame f{walkPose(k / 4.0, 40, 16), {{9, -30 + 2 * std::sin(tau * k / 4)}, -20}, {-7 + 9 * std::sin(tau * k / 4), 9}, 5, false};
        frames["run" + std::to_string(k)] = f;
    }
    AmazonGirlFrame jump{stance(18, 55, 10), {{5, -52}, -75}, {-8, -4}, 40, true};
    // stance() would leave the thighs at -18 and 40. Both are replaced to tuck the legs forward,
    // while the knees keep their 55.
    jump.pose.legs[0].thigh = 25;
    jump.pose.legs[1].thigh = 65;
    frames["jump"] = jump;
    // The slash runs from behind the head to low in front: the blade turns from -140 through -10
    // to 40 as the lean goes from -6 to 24. In the second picture the blade's 20 end about 35
    // ahead and 43 up, past the reach of the blow.
    frames["attack0"] = {stance(12, 12, -6), {{-4, -50}, -140}, {7, 6}, 25, false};
    frames["attack1"] = {stance(16, 18, 14), {{15, -40}, -10}, {-6, 8}, 10, false};
    frames["attack2"] = {stance(18, 24, 24), {{14, -28}, 40}, {-8, 6}, 5, false};
    // Filled by position in the order of ActorArt's fields. The feet point is at half the width of
    // 96, with the soles on row 120 of 128. The source path must name this file, or edits here
    // would not remake the pictures.
    return {"amazongirl", "actors/AmazonGirl.cpp", 96, 128, 48, 121, painters(frames, paintAmazonGirl)};
}
