// DarkGuild: the boss, a horned sorcerer in a robe with a skull staff. Its staff blow covers
// the great square the game checks in front of it.

#include "ActorKinds.h"
#include "ActorParts.h"
#include "Noise.h"

#include <cmath>

namespace {

// Paints a robed figure whose staff is described by a vector from the near hand, with a glow and
// arcs added when the frame is casting. darkGuildArt names the frames and painters joins them to
// paintDarkGuild, which solves the pose, works out both hands from the shoulders and draws from
// the far sleeve forwards. The legs are solved too, but serve only to place the feet and sway the
// robe. The casting light between the hands comes last, over everything else.
const Colour robe = rgb(58, 36, 70);
const Colour robeTrim = rgb(150, 22, 28);
const Colour sorcery = rgb(150, 255, 120);

// The two ends must differ, since the direction d comes from dividing by their distance. Claws and
// skull go beyond top, so the drawn staff is longer than the two points suggest.
void staff(cairo_t* cr, Pt bottom, Pt top, bool blazing)
{
    limb(cr, bottom, top, 1.8, 2.2, look(rgb(60, 44, 34), 1.1));
    const Pt d = (top - bottom) * (1.0 / length(top - bottom));
    const Pt n{-d.y, d.x};
    // Claws of iron holding a skull, a light burning in its eyes.
    for (double side : {-1.0, 1.0})
        horn(cr, top - d * 2, top + d * 9 + n * side * 6, side * -2, 1.3, look(rgb(70, 70, 78), 0.9));
    // The claw tips lie 9 beyond the top and 6 to either side, so a skull 6 beyond it sits between
    // them. Its points are plain offsets, not built from d and n, so it stays upright however the
    // staff is swung.
    const Pt skullCentre = top + d * 6;
    // The glow goes down before the skull so that it shines from behind and leaves the bone and
    // eyes clear.
    if (blazing)
        glow(cr, skullCentre, 24, {{0, withAlpha(sorcery, 0.8)}, {1, withAlpha(sorcery, 0)}});
    inked(cr, [&] { pathBlob(cr, {skullCentre + Pt{-4.5, -1}, skullCentre + Pt{0, -5.5}, skullCentre + Pt{4.5, -1}, skullCentre + Pt{3, 4}, skullCentre + Pt{-3, 4}}); },
          look(boneWhite, 1.0));
    eye(cr, skullCentre + Pt{-1.6, -0.6}, 0.9, sorcery);
    eye(cr, skullCentre + Pt{1.6, -0.6}, 0.9, sorcery);
}

struct DarkGuildFrame {
    Pose pose;   // legs only show as feet under the hem
    Pt hands[2]; // relative to the shoulders
    Pt staffTop; // relative to the near hand, the staff's direction and length above the hand
    bool casting;
};

void paintDarkGuild(cairo_t* cr, const DarkGuildFrame& f)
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
    // Both hands hang from solved shoulders, so a change of pose carries them, and the staff with
    // them, along.
    const Pt farHand = s.shoulder[0] + f.hands[0];
    const Pt nearHand = s.shoulder[1] + f.hands[1];
    // The far arm, in a wide sleeve.
    const Pt farElbow = bendJoint(s.shoulder[0], farHand, 16, 15, 1);
    limb(cr, s.shoulder[0], farElbow, 5.5, 6, look(darker(robe, 0.35)));
    limb(cr, farElbow, farHand, 6, 7, look(darker(robe, 0.35)));
    inked(cr, [&] { pathEllipse(cr, farHand, 3, 3); }, look(darker(boneWhite, 0.4)));
    // Feet peep out under the hem.
    for (int i = 0; i < 2; ++i) {
        // The toe is a fixed step from the ankle and ignores the solved foot angle, so the feet
        // stay flat under the robe.
        const Pt toe = s.ankle[i] + Pt{9, 2};
        inked(cr, [&] { pathBlob(cr, {s.ankle[i] + Pt{-3, -2}, s.ankle[i] + Pt{3, -3}, toe + Pt{0, -1.5}, toe + Pt{1, 1.5}, s.ankle[i] + Pt{-3, 3}}); },
              look(darker(rgb(40, 30, 30), i == 0 ? 0.3 : 0)));
    }
    // The robe: from the shoulders out to a ragged hem at the feet, swaying with the stride.
    const double sway = (s.ankle[1].x - s.ankle[0].x) * 0.25;
    const Pt shoulderL = s.neckBase + fwd * -11 + axis * -2, shoulderR = s.neckBase + fwd * 10 + axis * -2;
    std::vector<Pt> hem;
    // Nine points, 5 units apart, alternate between -2.5 and -6 for the ragged edge. They are
    // measured from the picture's own origin and not from the hip, so the hem stays at the ground
    // when the body leans.
    for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        const double x = -20 + 40 * t + sway;
        hem.push_back({x, -2.5 - (k % 2 ? 3.5 : 0)});
    }
    inked(cr,
          [&] {
              // The outline goes round once: down the back, along the hem from back to front, up
              // to the front shoulder and over the neck. Adding the hem in reverse would make the
              // polygon cross itself.
              std::vector<Pt> outline = {shoulderL, s.hip + fwd * -13 + axis * 2};
              outline.insert(outline.end(), hem.begin(), hem.end());
              outline.push_back(s.hip + fwd * 14 + axis * 4);
              outline.push_back(shoulderR);
              outline.push_back(s.neckBase + axis * 2);
              pathPolygon(cr, outline);
          },
          look(robe, 1.4, 0.45));
    // Red trim down the front and a belt of skulls.
    setColour(cr, robeTrim);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, (s.neckBase + fwd * 5).x, (s.neckBase + fwd * 5).y);
    // Ends 10 behind the front corner of the hem, so the trim sways with it.
    cairo_line_to(cr, hem.back().x - 10, -4);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        const Pt c = s.hip + axis * 3 + fwd * (-6 + k * 7);
        inked(cr, [&] { pathEllipse(cr, c, 2.4, 2.6); }, look(boneWhite, 0.7));
        setColour(cr, ink);
        cairo_new_path(cr);
        pathEllipse(cr, c + Pt{-0.8, -0.4}, 0.6, 0.7);
        pathEllipse(cr, c + Pt{0.8, -0.4}, 0.6, 0.7);
        cairo_fill(cr);
    }
    // Hood, horns and a skull mask with burning eyes.
    const Pt head = s.neckBase + axis * 8 + fwd * 3;
    // Until cairo_restore the shapes turn with headTilt, given in degrees. One horn is drawn
    // before the hood so that it passes behind, the other after the mask so that it stands in
    // front.
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, f.pose.headTilt * pi / 180);
    horn(cr, {-4, -6}, {-17, -20}, -6, 3.2, look(rgb(40, 34, 34), 1.1));
    inked(cr, [&] { pathBlob(cr, {{-10, 6}, {-11, -4}, {-5, -11}, {4, -11}, {10, -5}, {9, 6}, {2, 9}}); }, look(darker(robe, 0.2), 1.3));
    inked(cr, [&] { pathBlob(cr, {{-1, -6}, {5, -6.5}, {8.5, -2}, {8, 3}, {5.5, 6.5}, {1, 6}, {-1.5, 1}}); }, look(boneWhite, 1.0));
    setColour(cr, rgb(20, 12, 16));
    cairo_new_path(cr);
    pathEllipse(cr, {4.5, -1.5}, 2.0, 1.8);
    cairo_fill(cr);
    eye(cr, {4.6, -1.4}, f.casting ? 1.2 : 0.8, sorcery);
    cairo_set_line_width(cr, 0.7);
    // Steps of 1.5 are exact in binary, so the loop reliably reaches 7 and draws four lines: 2.5,
    // 4, 5.5 and 7.
    for (double x = 2.5; x <= 7; x += 1.5) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x, 6);
        cairo_stroke(cr);
    }
    horn(cr, {3, -9}, {14, -22}, 5, 3.2, look(rgb(58, 50, 48), 1.1));
    cairo_restore(cr);
    // The staff in the near hand, then the near sleeve over it.
    staff(cr, nearHand - f.staffTop * 0.45, nearHand + f.staffTop, f.casting);
    // The 16 and 15 repeat body.upperArm and body.forearm, here and for the far elbow, and have to
    // change with them.
    const Pt nearElbow = bendJoint(s.shoulder[1], nearHand, 16, 15, 1);
    limb(cr, s.shoulder[1], nearElbow, 6, 6.5, look(robe));
    limb(cr, nearElbow, nearHand, 6.5, 7.5, look(robe));
    setColour(cr, robeTrim);
    cairo_set_line_width(cr, 1.8);
    cairo_new_path(cr);
    pathEllipse(cr, lerp(nearElbow, nearHand, 0.85), 6, 3, limbAngle(nearElbow, nearHand) * -1);
    cairo_stroke(cr);
    inked(cr, [&] { pathEllipse(cr, nearHand, 3.2, 3.0); }, look(boneWhite));
    if (f.casting) {
        // Midway between the hands and 6 up, so the light follows wherever the frame puts them.
        const Pt orb = lerp(farHand, nearHand, 0.5) + Pt{0, -6};
        glow(cr, orb, 18, {{0, rgb(255, 255, 255)}, {0.25, withAlpha(sorcery, 0.9)}, {1, withAlpha(sorcery, 0)}});
        // Crackling arcs.
        Dice dice(7);
        setColour(cr, withAlpha(lighter(sorcery, 0.5), 0.9));
        cairo_set_line_width(cr, 0.9);
        // The heading a is drawn once for an arc and the jitter anew for its four segments, so an
        // arc wanders but keeps moving away from the orb, about 20 units in all.
        for (int k = 0; k < 5; ++k) {
            Pt p = orb;
            const double a = dice.uniform(0, tau);
            cairo_move_to(cr, p.x, p.y);
            for (int j = 0; j < 4; ++j) {
                // Braces fix the evaluation from left to right, so the x jitter is drawn before
                // the y one. As arguments in parentheses the order would be open and the arcs
                // could come out differently.
                p = p + Pt{std::cos(a) * 5 + dice.uniform(-2, 2), std::sin(a) * 5 + dice.uniform(-2, 2)};
                cairo_line_to(cr, p.x, p.y);
            }
            cairo_stroke(cr);
        }
    }
}

}  // namespace

ActorArt darkGuildArt()
{
    std::map<std::string, DarkGuildFrame> frames;
    for (int k = 0; k < 4; ++k) {
        DarkGuildFrame f{walkPose(k / 4.0, 14, 4), {{-6, 24}, {12, 16}}, {6, -58}, false};
        // Swings the far hand by 3 units over the stride, to x = -6, -3, -6 and -9. It has to
        // happen before f is copied into the map.
        f.hands[0].x += 3 * std::sin(tau * k / 4);
        frames["walk" + std::to_string(k)] = f;
    }
    // staffTop sets the staff's length as well as its direction, so the strike keeps its vectors
    // nearly equal: (-30, -52) is 60.0 long, (40, -44) is 59.5 and (58, 10) is 58.9. A vector of a
    // very different length would make the staff grow or shrink during the swing.
    frames["attack0"] = {stance(10, 6, -6), {{-10, 20}, {4, -26}}, {-30, -52}, false};
    frames["attack1"] = {stance(12, 10, 8), {{-6, 22}, {22, -10}}, {40, -44}, false};
    frames["attack2"] = {stance(16, 14, 18), {{-4, 22}, {26, 8}}, {58, 10}, true};
    frames["magic"] = {stance(12, 6, -4), {{6, -24}, {20, -22}}, {8, -60}, true};
    frames["falling0"] = {stance(8, 26, -22), {{-16, 10}, {6, 20}}, {30, -50}, false};
    frames["falling1"] = {stance(6, 45, -55), {{-20, 0}, {10, 20}}, {40, -30}, false};
    return {"darkguild", "actors/DarkGuild.cpp", 256, 256, 128, 248, painters(frames, paintDarkGuild)};
}
