// Timelines of timed actions: a thread plays its actions one after another, a performance
// plays several threads side by side. Time advances by a fixed 1/60 s per frame() call.
#pragma once

#include <list>
#include <memory>
#include <vector>

class PerformanceAction {
public:
    virtual ~PerformanceAction() = default;
    // percent: 0..100 of the action's duration; elapsed: seconds since it became current;
    // time: the thread's clock in seconds.
    virtual void update(float percent, float elapsed, float time) = 0;
};

struct PerformanceEntry {
    std::unique_ptr<PerformanceAction> action;
    float start;     // seconds on the thread's clock
    float duration;  // seconds
};

class PerformanceThread {
public:
    // Appends the action after the last one; the thread owns it from now on.
    void add(std::unique_ptr<PerformanceAction> action, float duration);
    void addDelay(float duration);
    float totalLength() const;
    void frame();

    // Puts the thread back at its first action (the action's 0 call comes now).
    void restart();
    void stop();

    bool isRunning() const { return running_; }
    bool isDone() const { return done_; }
    bool isEmpty() const { return entries_.empty(); }

private:
    std::vector<PerformanceEntry> entries_;
    std::size_t current_ = 0;  // entries_.size() when at the end
    float time_ = 0;           // seconds since the thread was started, summed in single precision
    bool running_ = false;
    bool done_ = false;
};

class Performance {
public:
    // The reference stays valid for the performance's life.
    PerformanceThread& addThread();
    // Starts every thread with actions; nothing while running.
    void start();
    void stop();
    bool isRunning() const;
    // True when every thread is done; a thread without actions never is.
    bool isDone() const;
    void frame();

private:
    std::list<PerformanceThread> threads_;
};
