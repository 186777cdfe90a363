/*
 * Turns body measurements and limb angles into joint positions, working down each chain from the
 * hip so that a joint builds on the one before it. A grounded pose is then moved as a whole until
 * its lowest sole rests on y = 0. FigureFrame sets up the cairo transformation in which such
 * figure-local points are drawn.
 */
#include "Rig.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

Pt rotateAbout(Pt p, Pt centre, double degrees)
{
    const double a = degrees * pi / 180;
    const Pt d = p - centre;
    return {centre.x + d.x * std::cos(a) - d.y * std::sin(a), centre.y + d.x * std::sin(a) + d.y * std::cos(a)};
}

}  // namespace

Pt bendJoint(Pt root, Pt target, double upper, double lower, int side)
{
    const Pt d = target - root;
    double dist = length(d);
    // An unreachable target leaves the limb almost straight: two bones of 10 reaching for 30 use
    // 19.999. The margin also keeps dist above zero for equal bones, as it is divided by below.
    dist = std::clamp(dist, std::fabs(upper - lower) + 1e-3, upper + lower - 1e-3);
    const double along = std::atan2(d.y, d.x);
    const double cosA = std::clamp((upper * upper + dist * dist - lower * lower) / (2 * upper * dist), -1.0, 1.0);
    const double a = along + side * std::acos(cosA);
    return {root.x + std::cos(a) * upper, root.y + std::sin(a) * upper};
}

double limbAngle(Pt from, Pt to)
{
    const Pt d = to - from;
    // x comes first so that 0 is straight down: (1, 0) gives 90.
    return std::atan2(d.x, d.y) * 180 / pi;
}

Skeleton solve(const Proportions& body, const Pose& pose)
{
    Skeleton s;
    s.lean = pose.lean;
    s.headTilt = pose.headTilt;
    s.hip = {0, -(body.thigh + body.shin + body.footHeight) - pose.lift};
    // The torso leans about the hip; positive lean tips the top forward (+x).
    s.neckBase = swing(s.hip, 180 - pose.lean, body.torso);
    // The neck takes only 0.3 of the nod: lean 10 and headTilt 20 give 164 degrees.
    s.head = swing(s.neckBase, 180 - pose.lean - pose.headTilt * 0.3, body.neck);
    for (int i = 0; i < 2; ++i) {
        const double depth = i == 0 ? -1 : 1;
        const Pt shoulderBase = swing(s.neckBase, -pose.lean, body.shoulderDrop);
        s.shoulder[i] = shoulderBase + Pt{depth * body.shoulderSpread * 0.5, 0};
        // Arm angles count from straight down, not from the leaning torso.
        s.elbow[i] = swing(s.shoulder[i], pose.arms[i].upper, body.upperArm);
        s.hand[i] = swing(s.elbow[i], pose.arms[i].upper + pose.arms[i].elbow, body.forearm);

        s.hipJoint[i] = s.hip + Pt{depth * body.hipSpread * 0.5, 0};
        s.knee[i] = swing(s.hipJoint[i], pose.legs[i].thigh, body.thigh);
        s.ankle[i] = swing(s.knee[i], pose.legs[i].thigh - pose.legs[i].knee, body.shin);
        s.footAngle[i] = pose.legs[i].foot;
        s.toe[i] = rotateAbout(s.ankle[i] + Pt{body.footLength, body.footHeight * 0.5}, s.ankle[i], pose.legs[i].foot);
    }
    // This cancels pose.lift, which therefore shows only when grounded is false.
    if (pose.grounded) {
        double lowest = -1e9;
        for (int i = 0; i < 2; ++i) {
            lowest = std::max(lowest, s.ankle[i].y + body.footHeight);
            lowest = std::max(lowest, s.toe[i].y + body.footHeight * 0.5);
        }
        // y grows downwards, so the largest y is the lowest sole: 2.8 below the line moves every
        // joint up by 2.8.
        const Pt shift{0, -lowest};
        Pt* points[] = {&s.hip, &s.neckBase, &s.head};
        for (Pt* p : points)
            *p = *p + shift;
        for (int i = 0; i < 2; ++i) {
            Pt* limbs[] = {&s.shoulder[i], &s.elbow[i], &s.hand[i], &s.hipJoint[i], &s.knee[i], &s.ankle[i], &s.toe[i]};
            for (Pt* p : limbs)
                *p = *p + shift;
        }
    }
    return s;
}

FigureFrame::FigureFrame(Canvas& canvas, double originX, double feetY, double scale) : cr_(canvas.cr())
{
    cairo_save(cr_);
    // Nothing may show below the soles: the game puts that line on the ground.
    cairo_rectangle(cr_, 0, 0, canvas.width(), feetY);
    cairo_clip(cr_);
    cairo_translate(cr_, originX, feetY);
    cairo_scale(cr_, scale, scale);
}

// Undoes clip and transformation together, so nested frames must end in reverse order.
FigureFrame::~FigureFrame() { cairo_restore(cr_); }
