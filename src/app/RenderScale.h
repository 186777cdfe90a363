// The scale the game draws its picture at in a window larger than the picture: the picture
// area's own scale, or a smaller one whose picture the CPU scales up to the area. A software
// renderer spends its time filling pixels, so on a large screen the smaller picture plus the
// CPU's scaling is what holds 60 frames a second; a graphics card draws the area's own size.
#pragma once

#include "app/Scaling.h"

#include <vector>

// The scales worth trying on a picture area, largest first: the area's own scale, then ones
// drawing about half as many pixels as the one before, down to the picture's own size. Sharp
// pixels keep whole multiples that divide the area's. Below the picture's size there is only
// the area's own.
std::vector<float> renderScales(const PictureArea& area, ScaleMode mode);

// A scale below the smallest of those, drawn for a moment while frames run late at the smallest
// (a chain of explosions): half the smallest's pixels, smoothed as a fitted picture is. 0 where
// there is none: a single scale, or sharp pixels, which stay whole multiples.
float reliefScale(const std::vector<float>& scales, ScaleMode mode);

// The size the picture is drawn at for a scale, in pixels.
sf::Vector2u renderSize(float scale);

// Picks the largest of the render scales whose frames hold the frame rate, from how long the
// frames take. A trial starts at the smallest scale and goes one step up while the slowest
// frames leave room for one twice as dear; a step that runs long goes back down and is not
// tried again until the next restart. Frames that run long later in a level step down too,
// and the next level's trial goes up from there again. Once settled, a few late frames in a row
// step down at once; at the smallest scale that step goes to the relief scale, which lasts only
// until the frames leave room for the smallest again.
class RenderScaleChooser {
public:
    // Frames left out after every change, while the renderer warms to a new size.
    static constexpr int settlingFrames = 20;
    // Frames judged at once.
    static constexpr int judgedFrames = 40;
    // Late frames in a row, once settled, that step down without waiting for a judgement.
    static constexpr int lateFramesToStepDown = 3;

    // A new window or picture area: the scales to choose from, largest first, and the relief
    // scale below them (0: none).
    void restart(std::vector<float> scales, float relief = 0);
    // A level begins: its first frames are judged afresh, from the scale chosen so far.
    void levelStarted();
    // A level's frames are over: what follows is drawn at the scale chosen, not the relief.
    void endRelief();
    // How long the last frame's work took, in milliseconds (waiting for the next frame left out).
    void frameTook(double milliseconds);

    float scale() const { return relieving_ ? relief_ : scales_.empty() ? 1.0f : scales_[index_]; }
    // Whether the scale is the area's own, so the picture is drawn straight into its area.
    bool drawsAreaSize() const { return !relieving_ && index_ == 0; }
    // Whether the relief scale is drawn now.
    bool relieving() const { return relieving_; }
    // Whether the first frames of the level have been judged.
    bool settled() const { return settled_; }

private:
    void change(std::size_t index);
    void relieve(bool on);

    std::vector<float> scales_;
    std::vector<bool> tooSlow_;  // per scale: its frames ran long since the last restart
    std::size_t index_ = 0;
    std::vector<double> times_;
    int settling_ = 0;
    bool settled_ = true;
    float relief_ = 0;
    bool relieving_ = false;
    int lateInRow_ = 0;
};
