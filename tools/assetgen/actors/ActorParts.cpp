/*
 * Turns the joints of a solved skeleton and a few measurements into inked cairo shapes, and builds
 * the poses such skeletons are solved from. Coordinates are screen ones, with y growing downwards,
 * so "up" is negative. Each shape is painted over what is already there, which leaves the order
 * from far to near to the caller. Directions are found by dividing by a distance, so the two ends
 * of a torso or a horn must not coincide.
 */
#include "ActorParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

Look look(Colour c, double rim, double shadow)
{
    Look l;
    l.fill = c;
    l.rim = rim;
    l.shadow = shadow;
    return l;
}

Pt dir(double degrees)
{
    return {std::cos(degrees * pi / 180), std::sin(degrees * pi / 180)};
}

void drawLeg(cairo_t* cr, const Skeleton& s, int i, const LegStyle& st, double shade)
{
    // Thigh and shin share the knee radius, so the outline has no step at the joint.
    limb(cr, s.hipJoint[i], s.knee[i], st.thighR, st.kneeR, look(darker(st.thigh, shade)));
    limb(cr, s.knee[i], s.ankle[i], st.kneeR, st.ankleR, look(darker(st.shin, shade)));
    const double a = s.footAngle[i] * pi / 180;
    const Pt fwd{std::cos(a), std::sin(a)};
    // The heel keeps its place under the ankle whatever the foot's angle; only the toe turns. With
    // a length of 5.5 and an angle of 20 the toe lies about 5.2 ahead and 1.9 lower than the
    // ankle, before the sole's own offset.
    const Pt heel = s.ankle[i] + Pt{-st.ankleR * 0.9, st.footHeight * 0.55};
    const Pt toe = s.ankle[i] + fwd * st.footLength + Pt{0, st.footHeight * 0.55};
    inked(cr,
          [&] {
              pathBlob(cr, {s.ankle[i] + Pt{-st.ankleR, -st.footHeight * 0.4}, s.ankle[i] + Pt{st.ankleR, -st.footHeight * 0.5},
                            toe + Pt{0, -st.footHeight * 0.6}, toe + Pt{0.6, st.footHeight * 0.3}, heel + Pt{0, st.footHeight * 0.45}});
          },
          look(darker(st.boot, shade)));
}

void drawArm(cairo_t* cr, Pt shoulder, Pt hand, double upper, double fore, int side, double upperR, double foreR,
             Colour sleeve, Colour skin, double fistR, double shade)
{
    const Pt elbow = bendJoint(shoulder, hand, upper, fore, side);
    limb(cr, shoulder, elbow, upperR, foreR * 1.05, look(darker(sleeve, shade)));
    limb(cr, elbow, hand, foreR, foreR * 0.85, look(darker(skin, shade)));
    // The fist comes last to cover the end of the forearm, and is centred on the hand position
    // asked for.
    inked(cr, [&] { pathEllipse(cr, hand, fistR, fistR * 0.92); }, look(darker(skin, shade)));
}

void drawTorso(cairo_t* cr, Pt hip, Pt neck, double hipBack, double hipFront, double chestBack, double chestFront,
               double hump, const Look& look)
{
    const Pt axis = (neck - hip) * (1.0 / length(neck - hip));
    // Perpendicular to the spine, towards the front: an upright axis of (0, -1) gives (1, 0), to
    // the right. The torso's widths therefore turn with its lean.
    const Pt f{-axis.y, axis.x};
    const double len = length(neck - hip);
    // `up` is a fraction of the hip-to-neck distance, but `fwd` is in drawing units, so a longer
    // torso does not get wider.
    auto at = [&](double up, double fwd) { return hip + axis * (up * len) + f * fwd; };
    inked(cr,
          [&] {
              // The outline climbs the front and comes down the back. The hump pushes out the
              // upper back in full and the middle by 0.6 of it.
              pathBlob(cr, {at(-0.05, -hipBack), at(-0.05, hipFront), at(0.4, (hipFront + chestFront) * 0.5),
                            at(0.75, chestFront), at(1.02, chestFront * 0.4), at(1.05, -chestBack * 0.5),
                            at(0.8, -chestBack - hump), at(0.45, -(hipBack + chestBack) * 0.5 - hump * 0.6)});
          },
          look);
}

void sword(cairo_t* cr, const Weapon& w, double length, Colour blade)
{
    const Pt d = dir(w.angle);
    const Pt n{-d.y, d.x};
    const Pt tip = w.grip + d * length;
    limb(cr, w.grip - d * 3, w.grip + d * 2, 1.2, 1.2, look(rgb(70, 46, 30), 0.8));
    inked(cr, [&] { pathPolygon(cr, {w.grip + d * 2 + n * 3.5, w.grip + d * 3.5 + n * 3.5, w.grip + d * 3.5 - n * 3.5, w.grip + d * 2 - n * 3.5}); },
          look(rgb(90, 84, 80), 0.8));
    // The blade starts at 3.5, where the guard ends, and its point lies 1.5 beyond `length`: a
    // sword of 20 reaches 21.5 from the grip.
    inked(cr, [&] { pathPolygon(cr, {w.grip + d * 3.5 + n * 1.8, tip + n * 0.4, tip + d * 1.5, tip - n * 1.2, w.grip + d * 3.5 - n * 1.6}); },
          look(blade, 0.9));
}

void horn(cairo_t* cr, Pt base, Pt tip, double bend, double width, const Look& look)
{
    const Pt d = tip - base;
    const Pt n{-d.y / length(d), d.x / length(d)};
    // The control point of a quadratic curve, which pulls the middle by only half its own offset:
    // a bend of 6 moves the middle by 3.
    const Pt ctrl = lerp(base, tip, 0.5) + n * bend;
    std::vector<Pt> left, right;
    for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        const Pt p = base * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + tip * (t * t);
        // The curve's derivative at t. Taking the normal from it keeps the horn's thickness square
        // to the bend.
        const Pt q = (ctrl - base) * (2 * (1 - t)) + (tip - ctrl) * (2 * t);
        const Pt nn{-q.y / length(q), q.x / length(q)};
        // `width` is measured to each side of the centre line, so the base is twice that across;
        // the extra 0.3 keeps the tip from shrinking to nothing.
        left.push_back(p + nn * (width * (1 - t) + 0.3));
        right.push_back(p - nn * (width * (1 - t) + 0.3));
    }
    std::vector<Pt> outline = left;
    // The right side is added backwards, from tip to base, so the polygon runs round the horn
    // without crossing itself.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    inked(cr, [&] { pathPolygon(cr, outline); }, look);
}

void glow(cairo_t* cr, Pt centre, double radius, std::initializer_list<std::pair<double, Colour>> stops)
{
    cairo_pattern_t* halo = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(halo, offset, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, halo);
    cairo_new_path(cr);
    pathEllipse(cr, centre, radius, radius);
    cairo_fill(cr);
    // Drops only this function's reference. The context keeps its own and still has the halo as
    // its source, so a caller must set a colour before drawing on, as eye() does.
    cairo_pattern_destroy(halo);
}

void eye(cairo_t* cr, Pt at, double r, Colour colour)
{
    glow(cr, at, r * 3, {{0, withAlpha(colour, 0.7)}, {1, withAlpha(colour, 0)}});
    setColour(cr, lighter(colour, 0.5));
    cairo_new_path(cr);
    pathEllipse(cr, at, r, r * 0.8);
    cairo_fill(cr);
}

Pose walkPose(double p, double amplitude, double lean)
{
    Pose pose;
    pose.lean = lean;
    for (int i = 0; i < 2; ++i) {
        const double q = p + (i == 0 ? 0.5 : 0.0);
        const double thigh = amplitude * std::sin(tau * q);
        // Above zero only while the thigh angle is growing, which is when the knee folds to lift
        // the foot. For leg 1 at p = 0 the thigh is at 0 and the knee at 6 + 55 = 61; leg 0, half
        // a cycle on, has its knee at 6.
        const double swingForward = std::max(0.0, std::cos(tau * q));
        pose.legs[i].thigh = thigh;
        pose.legs[i].knee = 6 + 55 * swingForward * swingForward + (thigh < -amplitude * 0.5 ? 12 : 0);
        pose.legs[i].foot = thigh < -amplitude * 0.6 ? 20 : 0;
    }
    return pose;
}

Pose stance(double spread, double bend, double lean)
{
    Pose pose;
    pose.lean = lean;
    pose.legs[0].thigh = -spread;
    pose.legs[0].knee = bend;
    // The near thigh also takes 0.4 of the knee bend: stance(9, 8, 3) sets the thighs to -9 and
    // 12.2.
    pose.legs[1].thigh = spread + bend * 0.4;
    pose.legs[1].knee = bend;
    return pose;
}

void paintFrame(Canvas& canvas, const ActorArt& art, const FramePainter& paint)
{
    // The painter draws through this frame's context, so the frame has to live until the painter
    // returns.
    FigureFrame frame(canvas, art.originX, art.soles);
    paint(frame.cr());
}
