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

// Whether a few frames already tell the ways apart: at least `apartAfter` of each, and every
// frame of one way took over `apartFactor` times as long as every frame of the other. A
// software renderer's quad on a large screen costs several of the CPU's frames, and a trial
// that ran on would show them.
inline constexpr int apartAfter = 2;
inline constexpr double apartFactor = 2;
bool upscaleWaysApart(const std::vector<double>& gpuFrames, const std::vector<double>& cpuFrames);

// Shows the first frames drawn smaller on a window both ways in turn and keeps the faster, for
// as long as the window keeps its size: what each way costs follows the area it fills more than
// the size drawn. A way refused (no shared images on a display elsewhere, no texture that large)
// is not tried again on the window. A trial is over within the frames the render scale's
// chooser leaves out at a level's start, so the frames it judges are shown the way chosen.
class UpscaleWayChooser {
public:
    // Left out of each way's times: the first frame builds the way's image or texture and the
    // renderer's state for it.
    static constexpr int warmingFrames = 1;
    // Timed frames of each way judged, unless they tell the ways apart sooner.
    static constexpr int timedFrames = 6;
    static constexpr int trialFrames = 2 * (warmingFrames + timedFrames);

    // A new trial: a new picture area.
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
