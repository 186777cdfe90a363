// CreditsEnemy: the people who made the game, standing in the credits level to be shot,
// drawn big-headed, one picture each.

#include "ActorKinds.h"
#include "ActorParts.h"

#include <cmath>

namespace {

// Draws standing figures that share one pose and one body and differ only in four colours and a
// prop. creditsEnemyArt lists them by name, copies them into a map and passes that to painters
// with paintCreditsEnemy. The painter places the head and the near hand as fixed offsets from the
// solved joints, then adds the prop. The near arm comes last, so its hand covers the end of
// whatever it holds.
struct CreditsEnemyFrame {
    Colour shirt, trousers, skin, hair;
    int prop;  // 0 headphones and drumsticks, 1 glasses and a pencil, 2 beard and a microphone
};

void paintCreditsEnemy(cairo_t* cr, const CreditsEnemyFrame& m)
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
    // The hand hangs 12.4 units from the shoulder, inside the 16 that two lengths of 8 can span,
    // so the elbow stays bent. The -1 is the reverse of the near arm's 1.
    drawArm(cr, s.shoulder[0], s.shoulder[0] + Pt{-3, 12}, 8, 8, -1, 2.6, 2.3, m.shirt, m.skin, 2.3, 0.3);
    drawLeg(cr, s, 0, legs, 0.3);
    drawTorso(cr, s.hip, s.neckBase, 6, 6, 6.5, 6.5, 0, look(m.shirt));
    drawLeg(cr, s, 1, legs, 0);
    const Pt head = s.neckBase + Pt{1, -10};
    inked(cr, [&] { pathEllipse(cr, head, 9, 9.5); }, look(m.skin));
    inked(cr, [&] { pathBlob(cr, {head + Pt{-9.5, 1}, head + Pt{-8, -8}, head + Pt{0, -11}, head + Pt{8, -7}, head + Pt{6, -4}, head + Pt{-2, -5}, head + Pt{-5, 3}}); },
          look(m.hair));
    setColour(cr, ink);
    cairo_new_path(cr);
    // The glasses further down use this same centre, so moving the eye means moving them as well.
    pathEllipse(cr, head + Pt{4.5, -1}, 1.1, 1.5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, head.x + 3, head.y + 4.5);
    cairo_curve_to(cr, head.x + 5, head.y + 6, head.x + 7, head.y + 5, head.x + 7.5, head.y + 4);
    cairo_stroke(cr);
    const Pt hand = s.shoulder[1] + Pt{9, 4};
    // Values other than 0 and 1 fall through to the beard and microphone.
    if (m.prop == 0) {
        setColour(cr, rgb(40, 40, 44));
        cairo_set_line_width(cr, 2.0);
        // cairo_arc joins itself by a line to a point already in the path, hence the fresh one.
        // Its angles grow clockwise here, so 1.05 pi to 1.95 pi passes over the top of the head,
        // 10.5 out against the head's 9.
        cairo_new_path(cr);
        cairo_arc(cr, head.x, head.y, 10.5, pi * 1.05, pi * 1.95);
        cairo_stroke(cr);
        inked(cr, [&] { pathRoundedRect(cr, head.x - 3.5, head.y - 3, 5, 8, 2); }, look(rgb(180, 30, 30)));
        limb(cr, hand, hand + Pt{9, -7}, 0.9, 0.7, look(rgb(210, 180, 120), 0.7));
    } else if (m.prop == 1) {
        setColour(cr, ink);
        cairo_set_line_width(cr, 0.9);
        cairo_new_path(cr);
        pathEllipse(cr, head + Pt{4.5, -1}, 3, 2.6);
        cairo_stroke(cr);
        limb(cr, hand, hand + Pt{6, -8}, 0.9, 0.6, look(rgb(240, 200, 60), 0.7));
    } else {
        inked(cr, [&] { pathBlob(cr, {head + Pt{-4, 3}, head + Pt{8, 3}, head + Pt{6, 9}, head + Pt{1, 11}, head + Pt{-3, 8}}); }, look(m.hair));
        limb(cr, hand, hand + Pt{2, -6}, 1.2, 1.2, look(rgb(50, 50, 54), 0.8));
        inked(cr, [&] { pathEllipse(cr, hand + Pt{2.5, -8}, 2.6, 3.2); }, look(rgb(150, 150, 160), 0.9));
    }
    drawArm(cr, s.shoulder[1], hand, 8, 8, 1, 2.7, 2.4, m.shirt, m.skin, 2.4, 0);
}

}  // namespace

ActorArt creditsEnemyArt()
{
    const std::pair<const char*, CreditsEnemyFrame> people[] = {
        {"pendric", {rgb(40, 40, 46), rgb(60, 60, 90), rgb(226, 180, 146), rgb(60, 40, 30), 0}},
        {"zelmar", {rgb(90, 120, 60), rgb(54, 54, 64), rgb(210, 160, 124), rgb(30, 24, 22), 1}},
        {"fasko", {rgb(150, 40, 40), rgb(70, 60, 50), rgb(220, 170, 130), rgb(140, 90, 40), 2}},
    };
    std::map<std::string, CreditsEnemyFrame> frames;
    // The keys are strings, so a repeated name would overwrite the earlier person and leave one
    // picture fewer.
    for (const auto& [name, person] : people)
        frames[name] = person;
    return {"credits", "actors/CreditsEnemy.cpp", 64, 72, 32, 72, painters(frames, paintCreditsEnemy)};
}
