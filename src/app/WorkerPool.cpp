/*
 * Shares the numbered pieces of one job between kept threads and the caller. run publishes the
 * task and its counts under the mutex, wakes the workers and takes pieces itself; whoever finishes
 * the last piece wakes run again. The task is kept by pointer only, which holds because run waits
 * until no piece remains.
 */
#include "app/WorkerPool.h"

#include <atomic>
#include <iostream>
#include <system_error>

namespace {

std::atomic<std::uint64_t> started{0};

}  // namespace

std::uint64_t WorkerPool::threadsStarted()
{
    return started.load();
}

WorkerPool::WorkerPool(unsigned wanted)
{
    for (unsigned i = 0; i < wanted; ++i) {
        try {
            threads_.emplace_back(&WorkerPool::serve, this);
            ++started;
        } catch (const std::system_error& error) {
            std::cout << "WorkerPool: " << threads_.size() << " of " << wanted
                      << " threads started, the rest done on the caller's: " << error.what() << std::endl;
            break;
        }
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::run(unsigned count, const std::function<void(unsigned)>& task)
{
    if (threads_.empty() || count <= 1) {
        for (unsigned piece = 0; piece < count; ++piece)
            task(piece);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        remaining_ = count;
        ++job_;
    }
    wake_.notify_all();
    work();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return remaining_ == 0; });
    task_ = nullptr;
}

void WorkerPool::work()
{
    for (;;) {
        unsigned piece;
        const std::function<void(unsigned)>* task;
        {
            const std::lock_guard lock(mutex_);
            // A worker that wakes late, after the job is over, finds no task or no piece left and
            // goes back to waiting.
            if (!task_ || next_ >= count_)
                return;
            piece = next_++;
            task = task_;
        }
        // The job cannot end, nor its task go, before this piece is counted done.
        (*task)(piece);
        const std::lock_guard lock(mutex_);
        if (--remaining_ == 0)
            finished_.notify_all();
    }
}

void WorkerPool::serve()
{
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing job numbers lets a worker that was still busy when the wake-up came find
            // the new job anyway, and sends one woken for no reason back to sleep.
            wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
            if (stopping_)
                return;
            seen = job_;
        }
        work();
    }
}
