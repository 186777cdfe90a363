// Longmoan: the dead come back as a shambling ghoul in the Varrok's own rags. The claws come
// down 34 ahead and 33 up on its second attack picture.

#include "ActorKinds.h"
#include "ActorParts.h"

#include <cmath>

namespace {

// Paints a clawed, stooping figure from a pose, two hand offsets and a mouth opening. longmoanArt
// builds the named frames and painters joins them to paintLongmoan, which adjusts a copy of the
// pose, solves it and draws from the far arm to the near one. Both arms go through one lambda,
// called first and last, so the body lies between them.
const Colour corpse = rgb(124, 142, 136);
const Colour rags = rgb(70, 60, 56);

struct LongmoanFrame {
    Pose pose;
    Pt hands[2];  // relative to the shoulders
    double mouth;
    bool tucked;  // jumping
};

void paintLongmoan(cairo_t* cr, const LongmoanFrame& f)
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
    // The frame is const, so the jump is applied to a copy. grounded and lift must be settled
    // before solve reads them.
    Pose pose = f.pose;
    pose.grounded = !f.tucked;
    if (f.tucked)
        pose.lift = 8;
    const Skeleton s = solve(body, pose);
    const LegStyle legs{rags, corpse, darker(corpse, 0.2), 3.3, 2.6, 2.2, body.footLength, body.footHeight};
    const Pt axis = (s.neckBase - s.hip) * (1.0 / length(s.neckBase - s.hip));
    const Pt fwd{-axis.y, axis.x};
    // Index 0 is the far arm, darkened by 0.3, and index 1 the near one, unshaded.
    auto arm = [&](int i, double shade) {
        const Pt shoulder = s.shoulder[i];
        const Pt hand = shoulder + f.hands[i];
        drawArm(cr, shoulder, hand, 12, 12, 1, 2.6, 2.2, corpse, corpse, 2.4, shade);
        // Long claws.
        const Pt d = (hand - bendJoint(shoulder, hand, 12, 12, 1)) * (1.0 / 12);
        setColour(cr, darker(rgb(220, 210, 170), shade));
        cairo_set_line_width(cr, 1.0);
        // d is the vector from elbow to hand divided by 12, the forearm's length, so it is one
        // unit long only while those 12s agree. The outer claws add half of it sideways, which
        // spreads them 26.6 degrees to either side.
        for (double spread : {-0.5, 0.0, 0.5}) {
            const Pt tip = hand + Pt{d.x * 5 - d.y * spread * 5, d.y * 5 + d.x * spread * 5};
            cairo_move_to(cr, hand.x, hand.y);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_stroke(cr);
        }
    };
    arm(0, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    drawTorso(cr, s.hip, s.neckBase, 5, 5, 5, 6, 3, look(corpse));
    // Exposed ribs through the torn skin.
    setColour(cr, withAlpha(rgb(60, 40, 44), 0.8));
    cairo_set_line_width(cr, 0.8);
    // up is a fraction of the torso, and 19 repeats body.torso, so the two change together. Four
    // ribs result, at 0.45, 0.58, 0.71 and 0.84, with the front end 1.5 lower than the back.
    for (double up = 0.45; up < 0.85; up += 0.13) {
        const Pt a = s.hip + axis * (up * 19) + fwd * 0.5, b = s.hip + axis * (up * 19 - 1.5) + fwd * 5;
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
    }
    inked(cr, [&] { pathPolygon(cr, {s.hip + fwd * -5.5 + axis * 3, s.hip + fwd * 6 + axis * 3, s.hip + fwd * 5 + axis * -5,
                                     s.hip + fwd * 0 + axis * -3, s.hip + fwd * -5 + axis * -6}); },
          look(rags));
    drawLeg(cr, s, 1, legs, 0);
    // Head hanging forward: hollow eyes, jaw dropped in a moan, half a horned helmet.
    const Pt head = s.neckBase + fwd * 4 + axis * 4;
    limb(cr, s.neckBase, head, 2.2, 2.0, look(corpse));
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    // Plain radians, about 14 degrees, tipping the face down. The turn is the same in all pictures
    // because it does not consult the pose.
    cairo_rotate(cr, 0.25);
    // The jaw hangs by mouth: at 1 the chin point drops from 7 to 9, while the hole painted next
    // sinks from 3.5 to 4.5 and its height radius grows from 1.2 to 2.4.
    inked(cr, [&] { pathBlob(cr, {{-5, -2}, {-3, -6}, {3, -6}, {6, -2}, {6, 3}, {4, 7 + f.mouth * 2}, {0, 6 + f.mouth}, {-4, 3}}); },
          look(corpse));
    setColour(cr, rgb(30, 16, 18));
    cairo_new_path(cr);
    pathEllipse(cr, {3.5, 3.5 + f.mouth}, 1.8, 1.2 + f.mouth * 1.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, {2.8, -1.5}, 1.8, 1.5);
    cairo_fill(cr);
    eye(cr, {3.0, -1.4}, 0.6, rgb(180, 255, 140));
    // The helmet, dented, one horn broken off.
    inked(cr, [&] { pathBlob(cr, {{-5.5, -2}, {-4, -6.5}, {1, -8}, {5.5, -5}, {6.5, -2.5}}); }, look(rgb(92, 96, 100)));
    horn(cr, {-2, -6.5}, {-7, -11}, -1.5, 1.6, look(rgb(196, 186, 156), 0.9));
    inked(cr, [&] { pathPolygon(cr, {{3, -7}, {5, -9.5}, {6, -8.5}, {5, -6}}); }, look(rgb(196, 186, 156), 0.9));
    cairo_restore(cr);
    arm(1, 0);
}

}  // namespace

ActorArt longmoanArt()
{
    std::map<std::string, LongmoanFrame> frames;
    for (int k = 0; k < 4; ++k) {
        // The hands bob against each other: as the sine goes 0, 1, 0, -1, the far one is at 6, 9,
        // 6, 3 and the near one at 4, 1, 4, 7. The mouth alternates between 0.5 and 1.
        LongmoanFrame f{walkPose(k / 4.0, 18, 24), {{16, 6 + 3 * std::sin(tau * k / 4)}, {17, 4 - 3 * std::sin(tau * k / 4)}},
                        0.5 + 0.5 * (k % 2), false};
        // Extra knee bend for the shamble. The reference matters: a copy would leave f.pose as
        // walkPose made it.
        for (auto& leg : f.pose.legs)
            leg.knee += 12;
        frames["walk" + std::to_string(k)] = f;
    }
    LongmoanFrame jump{stance(20, 70, 18), {{10, -14}, {14, -12}}, 1, true};
    // Replaces the thigh angles from stance so that the two legs differ in the air.
    jump.pose.legs[0].thigh = 40;
    jump.pose.legs[1].thigh = 60;
    frames["jump"] = jump;
    // The strike carries the near hand from (-4, -18), up and behind the shoulder, to (20, 0)
    // ahead and (12, 14) below, within the 24 units the arm can span.
    frames["attack0"] = {stance(12, 18, 8), {{-8, -16}, {-4, -18}}, 1, false};
    frames["attack1"] = {stance(16, 22, 30), {{14, 3}, {20, 0}}, 1, false};
    frames["attack2"] = {stance(16, 24, 36), {{8, 14}, {12, 14}}, 0.5, false};
    return {"longmoan", "actors/Longmoan.cpp", 96, 128, 48, 115, painters(frames, paintLongmoan)};
}
