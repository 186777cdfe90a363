/*
 * Runs a trial between two ways of showing frames and settles on one by their times. The caller
 * asks for the way, shows a frame and reports its time; reports, refusals and restarts all end in
 * the same check, which alone makes the decision. Once decided, further reports are ignored until
 * a restart, reset or refusal opens the question again.
 */
#include "app/UpscaleWay.h"

#include "app/RenderScale.h"

#include <algorithm>

// Taking turns, a trial lasts at most 2 * (1 + 6) = 14 frames.
static_assert(UpscaleWayChooser::trialFrames <= RenderScaleChooser::settlingFrames,
              "a level's first judged frames are shown the way chosen");

namespace {

// Needs at least one time and sorts the caller's vector. For 4, 6, 9 and 30 it gives 7.5, so one
// stalled frame hardly counts.
double median(std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}  // namespace

const char* upscaleWayName(UpscaleWay way)
{
    return way == UpscaleWay::Gpu ? "gpu" : "cpu";
}

UpscaleWay fasterUpscaleWay(std::vector<double> gpuFrames, std::vector<double> cpuFrames)
{
    if (gpuFrames.empty() || cpuFrames.empty())
        return gpuFrames.empty() && !cpuFrames.empty() ? UpscaleWay::Cpu : UpscaleWay::Gpu;
    return median(cpuFrames) < median(gpuFrames) ? UpscaleWay::Cpu : UpscaleWay::Gpu;
}

bool upscaleWaysApart(const std::vector<double>& gpuFrames, const std::vector<double>& cpuFrames)
{
    if (static_cast<int>(gpuFrames.size()) < apartAfter || static_cast<int>(cpuFrames.size()) < apartAfter)
        return false;
    const auto [gpuFastest, gpuSlowest] = std::minmax_element(gpuFrames.begin(), gpuFrames.end());
    const auto [cpuFastest, cpuSlowest] = std::minmax_element(cpuFrames.begin(), cpuFrames.end());
    // With a slowest CPU frame of 10 ms, a fastest renderer frame of 21 ms settles it, one of 20
    // ms does not.
    return *gpuFastest > apartFactor * *cpuSlowest || *cpuFastest > apartFactor * *gpuSlowest;
}

void UpscaleWayChooser::restart()
{
    for (int i = 0; i < 2; ++i) {
        shown_[i] = 0;
        times_[i].clear();
    }
    decided_ = false;
    // Refusals outlast a restart, so with a way refused this decides before any frame is shown.
    decideIfDone();
}

void UpscaleWayChooser::reset()
{
    refused_[0] = refused_[1] = false;
    restart();
}

void UpscaleWayChooser::refuse(UpscaleWay way)
{
    refused_[index(way)] = true;
    decided_ = false;
    decideIfDone();
}

UpscaleWay UpscaleWayChooser::way() const
{
    if (decided_)
        return chosen_;
    // Equal counts go to the renderer, so the ways alternate starting with it.
    return shown_[index(UpscaleWay::Cpu)] < shown_[index(UpscaleWay::Gpu)] ? UpscaleWay::Cpu : UpscaleWay::Gpu;
}

void UpscaleWayChooser::frameTook(UpscaleWay shown, double milliseconds)
{
    if (decided_)
        return;
    const int i = index(shown);
    // Counts the frame even when its time is left out, or the turns would stop alternating.
    if (shown_[i]++ >= warmingFrames && static_cast<int>(times_[i].size()) < timedFrames)
        times_[i].push_back(milliseconds);
    decideIfDone();
}

void UpscaleWayChooser::decideIfDone()
{
    if (decided_)
        return;
    if (!possible(UpscaleWay::Gpu) || !possible(UpscaleWay::Cpu)) {
        // One way or none: nothing to try. With none the picture is drawn at its area's size.
        chosen_ = possible(UpscaleWay::Cpu) ? UpscaleWay::Cpu : UpscaleWay::Gpu;
        decided_ = true;
        return;
    }
    const bool allTimed = static_cast<int>(times_[0].size()) == timedFrames &&
                          static_cast<int>(times_[1].size()) == timedFrames;
    if (!allTimed && !upscaleWaysApart(times_[0], times_[1]))
        return;
    chosen_ = fasterUpscaleWay(times_[0], times_[1]);
    decided_ = true;
}
