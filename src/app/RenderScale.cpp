#include "app/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double framePeriod = 1000.0 / 60;
// A step up draws about twice the pixels: taken only while the slowest frames would still fit.
constexpr double roomToStepUp = 0.55 * framePeriod;
// The slowest tenth of the frames this close to the period: late frames are near.
constexpr double runningLong = 0.9 * framePeriod;

}  // namespace

std::vector<float> renderScales(const PictureArea& area, ScaleMode mode)
{
    const float own = area.scale;
    std::vector<float> scales{own};
    if (own <= 1)
        return scales;
    if (mode == ScaleMode::Integer) {
        const int whole = static_cast<int>(std::lround(own));
        for (int divisor = whole - 1; divisor >= 1; --divisor)
            if (whole % divisor == 0)
                scales.push_back(static_cast<float>(divisor));
        return scales;
    }
    for (float scale = own / std::sqrt(2.0f); scale > 1.1f; scale /= std::sqrt(2.0f))
        scales.push_back(scale);
    scales.push_back(1);
    return scales;
}

float reliefScale(const std::vector<float>& scales, ScaleMode mode)
{
    if (mode != ScaleMode::Fit || scales.size() <= 1)
        return 0;
    return scales.back() / std::sqrt(2.0f);
}

sf::Vector2u renderSize(float scale)
{
    return {static_cast<unsigned>(std::lround(pictureWidth * scale)),
            static_cast<unsigned>(std::lround(pictureHeight * scale))};
}

void RenderScaleChooser::restart(std::vector<float> scales, float relief)
{
    scales_ = std::move(scales);
    relief_ = relief;
    relieving_ = false;
    tooSlow_.assign(scales_.size(), false);
    change(scales_.empty() ? 0 : scales_.size() - 1);
    settled_ = scales_.size() <= 1;
}

void RenderScaleChooser::levelStarted()
{
    relieving_ = false;
    lateInRow_ = 0;
    times_.clear();
    settling_ = settlingFrames;
    settled_ = scales_.size() <= 1;
}

void RenderScaleChooser::change(std::size_t index)
{
    index_ = index;
    times_.clear();
    settling_ = settlingFrames;
    lateInRow_ = 0;
}

void RenderScaleChooser::relieve(bool on)
{
    relieving_ = on;
    change(index_);
}

void RenderScaleChooser::endRelief()
{
    if (relieving_)
        relieve(false);
}

void RenderScaleChooser::frameTook(double milliseconds)
{
    if (scales_.size() <= 1)
        return;
    if (settling_ > 0) {
        --settling_;
        return;
    }
    // A chain of explosions is over within a judgement or two: by then its frames were late.
    if (settled_ && !relieving_) {
        lateInRow_ = milliseconds > framePeriod ? lateInRow_ + 1 : 0;
        if (lateInRow_ >= lateFramesToStepDown) {
            lateInRow_ = 0;
            if (index_ + 1 < scales_.size()) {
                change(index_ + 1);
                return;
            }
            if (relief_ > 0) {
                relieve(true);
                return;
            }
        }
    }
    times_.push_back(milliseconds);
    if (times_.size() < static_cast<std::size_t>(judgedFrames))
        return;
    std::vector<double> sorted = times_;
    times_.clear();
    std::sort(sorted.begin(), sorted.end());
    const double slowest = sorted[sorted.size() * 9 / 10];
    if (relieving_) {
        // Back to the smallest scale once its twice as many pixels would fit again.
        if (slowest <= roomToStepUp)
            relieve(false);
        return;
    }
    if (slowest > runningLong && index_ + 1 < scales_.size()) {
        // A step the trial took is not tried again; a busy scene later only steps down until
        // the next level.
        if (!settled_)
            tooSlow_[index_] = true;
        change(index_ + 1);
        return;
    }
    if (!settled_ && slowest <= roomToStepUp && index_ > 0 && !tooSlow_[index_ - 1]) {
        change(index_ - 1);
        return;
    }
    settled_ = true;
}
