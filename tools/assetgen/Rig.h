// A side-view skeleton: proportions plus a pose give joint positions, so every frame of a
// figure is the same drawing with moved limbs. Coordinates are figure-local: the middle of
// the feet is (0, 0), y grows downwards, the figure faces +x. Index 0 of a limb pair is
// the far limb (drawn behind the body), index 1 the near one.
#pragma once

#include "Canvas.h"

struct Proportions {
    double thigh = 12, shin = 12, footLength = 6, footHeight = 2.5;
    double torso = 22;          // hip to neck base
    double shoulderDrop = 3;    // neck base to shoulder joints, along the torso
    double shoulderSpread = 2;  // far shoulder sits this much behind the near one
    double hipSpread = 2;
    double upperArm = 10, forearm = 10;
    double neck = 3;
};

struct LegPose {
    double thigh = 0;  // degrees from straight down, positive forward
    double knee = 0;   // bend, positive folds the shin backwards
    double foot = 0;   // toe tilt, positive points the toe down
};

struct ArmPose {
    double upper = 0;  // degrees from straight down, positive forward (90 = pointing ahead, 180 = up)
    double elbow = 0;  // bend, positive folds the forearm forward/up
};

struct Pose {
    LegPose legs[2];
    ArmPose arms[2];
    double lean = 0;      // torso, degrees from upright, positive forward
    double headTilt = 0;  // degrees, positive nods forward/down
    double lift = 0;      // raise the whole figure (jumps)
    bool grounded = true; // shift so the lowest sole rests on y = 0
};

struct Skeleton {
    Pt hip, neckBase, head;  // head = top of the neck
    Pt shoulder[2], elbow[2], hand[2];
    Pt hipJoint[2], knee[2], ankle[2], toe[2];
    double lean = 0, headTilt = 0;
    double footAngle[2] = {0, 0};
};

Skeleton solve(const Proportions& body, const Pose& pose);

// Two-bone reach: the elbow (or knee) for a limb from `root` to `target`. `side` +1 puts the
// joint clockwise of the root-target line (below it for a limb reaching forward), -1 the other side.
Pt bendJoint(Pt root, Pt target, double upper, double lower, int side);

// Degrees of a direction vector, measured like limb angles (0 = down, positive forward).
double limbAngle(Pt from, Pt to);

// Draws a figure in figure-local coordinates onto a canvas whose feet point is (originX, feetY).
class FigureFrame {
public:
    FigureFrame(Canvas& canvas, double originX, double feetY, double scale = 1.0);
    ~FigureFrame();
    cairo_t* cr() const { return cr_; }

private:
    cairo_t* cr_;
};
