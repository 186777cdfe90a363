// The two ways the picture drawn smaller than its area reaches the screen, and the choice
// between them by trying both on the window. A graphics card draws the textured quad almost for
// nothing; a software renderer fills every pixel of it, slower than the CPU's scaler does.
#pragma once

#include <vector>

enum class UpscaleWay {
    Gpu,  // copied into a texture and drawn by the renderer as one quad over the area
    Cpu,  // read back, scaled on the CPU and put to the window past the renderer
};

const char* upscaleWayName(UpscaleWay way);

// The way whose frames took less time (milliseconds), by their medians; the renderer's on a
// tie, as it leaves the CPU free. A way with no frames is chosen only when neither has any.
UpscaleWay fasterUpscaleWay(std::vector<double> gpuFrames, std::vector<double> cpuFrames);

// Shows the frames of a trial both ways in turn and keeps the faster; a way refused (no shared
// images on a display elsewhere, no texture that large) is not tried again on the window. A
// trial takes as many frames as the render scale's chooser leaves out after a change, so the
// frames it judges are all shown the way chosen.
class UpscaleWayChooser {
public:
    // Left out of each way's times: the renderer's first frames at a new size build its state.
    static constexpr int warmingFrames = 2;
    // Timed frames of each way judged.
    static constexpr int timedFrames = 8;
    static constexpr int trialFrames = 2 * (warmingFrames + timedFrames);

    // A new trial: a new picture area, drawing size or level.
    void restart();
    // A new window: both ways possible again, and a new trial.
    void reset();
    void refuse(UpscaleWay way);
    bool possible(UpscaleWay way) const { return !refused_[index(way)]; }
    bool anyPossible() const { return possible(UpscaleWay::Gpu) || possible(UpscaleWay::Cpu); }

    // The way the next frame is shown: during a trial the one shown fewer times so far.
    UpscaleWay way() const;
    // How long a frame shown `shown` took, in milliseconds.
    void frameTook(UpscaleWay shown, double milliseconds);
    bool decided() const { return decided_; }

private:
    static int index(UpscaleWay way) { return way == UpscaleWay::Gpu ? 0 : 1; }
    void decideIfDone();

    bool refused_[2] = {false, false};
    int shown_[2] = {0, 0};  // frames shown each way in this trial
    std::vector<double> times_[2];
    bool decided_ = false;
    UpscaleWay chosen_ = UpscaleWay::Gpu;
};
