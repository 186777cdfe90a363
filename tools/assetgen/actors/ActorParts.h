// What every actor kind is drawn with: limbs, torsos, poses, blades and glows, and the
// record of a kind's pictures that the recipes are made from.
#pragma once

#include "Canvas.h"
#include "Rig.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double tau = 2 * pi;

inline constexpr Colour boneWhite = rgb(222, 214, 188);
inline constexpr Colour blood = rgb(120, 10, 8);

Look look(Colour c, double rim = 1.1, double shadow = 0.35);

Pt dir(double degrees);  // 0 = right, 90 = down (screen angles)

struct LegStyle {
    Colour thigh, shin, boot;
    double thighR, kneeR, ankleR;
    double footLength, footHeight;
};

// Leg i of the skeleton with its boot; shade darkens the far leg.
void drawLeg(cairo_t* cr, const Skeleton& s, int i, const LegStyle& st, double shade);

// An arm from the shoulder to a hand position, the elbow found by reach.
void drawArm(cairo_t* cr, Pt shoulder, Pt hand, double upper, double fore, int side, double upperR, double foreR,
             Colour sleeve, Colour skin, double fistR, double shade);

// A torso from the hip to the neck base as one shaded blob; widths are half-widths towards
// the back (negative) and the front (positive) at the hip, belly and chest.
void drawTorso(cairo_t* cr, Pt hip, Pt neck, double hipBack, double hipFront, double chestBack, double chestFront,
               double hump, const Look& look);

struct Weapon {
    Pt grip;       // where the near hand holds it
    double angle;  // screen degrees, from the grip towards the business end
};

// A straight blade with a cross-guard, `length` from the grip to the tip.
void sword(cairo_t* cr, const Weapon& w, double length, Colour blade);

// A curved horn tapering from `width` at the base; bend pushes its middle sideways.
void horn(cairo_t* cr, Pt base, Pt tip, double bend, double width, const Look& look);

// A radial glow filled out to `radius`; each stop is an offset and a colour with its alpha.
void glow(cairo_t* cr, Pt centre, double radius, std::initializer_list<std::pair<double, Colour>> stops);

// A glowing eye: a halo three times its radius around a pale core.
void eye(cairo_t* cr, Pt at, double r, Colour colour);

// A walk cycle at phase p (0..1), the near leg half a cycle behind the far one.
Pose walkPose(double p, double amplitude, double lean);

// Standing with the legs spread `spread` degrees apart and the knees bent by `bend`.
Pose stance(double spread, double bend, double lean);

using FramePainter = std::function<void(cairo_t*)>;

// One actor kind's pictures. Every frame shares the canvas and the feet point, so nothing
// jitters when the animation changes picture.
struct ActorArt {
    std::string folder;      // below ./images/actors/, as the game's paths name it
    std::string source;      // the tool file that draws it, below the tool's sources
    int width = 0, height = 0;
    double originX = 0, soles = 0;  // the feet point; the soles rest on the row above `soles`
    std::map<std::string, FramePainter> frames;  // by file name without ".png"
};

// Painters for a table of frames drawn by one function.
template <typename Frame>
std::map<std::string, FramePainter> painters(const std::map<std::string, Frame>& frames, void (*paint)(cairo_t*, const Frame&))
{
    std::map<std::string, FramePainter> result;
    for (const auto& [name, f] : frames)
        result[name] = [f = f, paint](cairo_t* cr) { paint(cr, f); };
    return result;
}

// Paints one frame of a kind onto its canvas, the figure standing on the kind's feet point.
void paintFrame(Canvas& canvas, const ActorArt& art, const FramePainter& paint);
