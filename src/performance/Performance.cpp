/*
 * Runs timed actions one after another within a thread, and several threads side by side within a
 * performance. Time advances by a fixed step per frame() call, not by a clock, so the caller's
 * frame rate sets the speed. An action gets update(0) when it begins, rising percentages while it
 * lasts and update(100) when it is over.
 */
#include "performance/Performance.h"

#include "performance/Actions.h"
#include "world/Profiler.h"

#include <algorithm>

namespace {

constexpr float frameTime = 0.016666668f;

}  // namespace

void PerformanceThread::add(std::unique_ptr<PerformanceAction> action, float duration)
{
    // Each entry begins where the last one ends, so the order of add() calls is the order of play.
    const float start = totalLength();
    entries_.push_back({std::move(action), start, duration});
}

void PerformanceThread::addDelay(float duration)
{
    add(std::make_unique<PADelay>(), duration);
}

float PerformanceThread::totalLength() const
{
    return entries_.empty() ? 0.0f : entries_.back().start + entries_.back().duration;
}

// Needs at least one entry, which Performance::start() checks. A thread that is already running
// keeps its place.
void PerformanceThread::restart()
{
    done_ = false;
    if (!running_) {
        current_ = 0;
        entries_[0].action->update(0, 0, time_);
        time_ = 0;
    }
    running_ = true;
}

void PerformanceThread::stop()
{
    running_ = false;
    done_ = true;
}

void PerformanceThread::frame()
{
    ProfileScope scope("PerformanceThread::frame()");
    if (!running_)
        return;
    if (current_ == entries_.size()) {
        stop();
        return;
    }
    time_ += frameTime;
    auto ends = [this](const PerformanceEntry& entry) { return time_ > entry.start + entry.duration; };
    // With entries of 0.01 s and 0.5 s, the first step reaches 0.0167: the first entry gets 100,
    // the second gets 0 and then, below, about 1.3 percent.
    if (ends(entries_[current_])) {
        entries_[current_].action->update(100, entries_[current_].duration, time_);
        ++current_;
        // An action shorter than a frame is still started and finished, in this same step.
        while (current_ < entries_.size() && ends(entries_[current_])) {
            entries_[current_].action->update(0, 0, time_);
            entries_[current_].action->update(100, entries_[current_].duration, time_);
            ++current_;
        }
        if (current_ < entries_.size())
            entries_[current_].action->update(0, 0, time_);
    }
    if (current_ == entries_.size()) {
        stop();
        return;
    }
    const PerformanceEntry& entry = entries_[current_];
    if (time_ >= entry.start) {
        const float elapsed = time_ - entry.start;
        // A step landing exactly on the end gives 100 here and again in the next frame, so actions
        // must bear a repeated 100.
        const float percent = entry.duration > 0 ? std::min(elapsed * 100 / entry.duration, 100.0f) : 100.0f;
        entry.action->update(percent, elapsed, time_);
    }
}

PerformanceThread& Performance::addThread()
{
    // Cutscene keeps these references while adding more threads, so threads_ must be a container
    // that leaves them valid as it grows.
    return threads_.emplace_back();
}

void Performance::start()
{
    if (isRunning())
        return;
    for (PerformanceThread& thread : threads_)
        if (!thread.isEmpty())
            thread.restart();
}

// Sends no closing update(100), so a fade cut short stays at the alpha it had reached.
void Performance::stop()
{
    for (PerformanceThread& thread : threads_)
        thread.stop();
}

bool Performance::isRunning() const
{
    // One running thread is enough, so a performance lasts as long as its longest thread.
    return std::any_of(threads_.begin(), threads_.end(), [](const PerformanceThread& t) { return t.isRunning(); });
}

bool Performance::isDone() const
{
    return std::all_of(threads_.begin(), threads_.end(), [](const PerformanceThread& t) { return t.isDone(); });
}

void Performance::frame()
{
    for (PerformanceThread& thread : threads_)
        thread.frame();
}
