// Threads made once and kept, to share out the pieces of a job that comes every frame (the
// picture scaled up on the CPU): starting threads for every frame costs more than the work, and a
// start that fails must not end the game. With fewer threads, or none, the caller does the rest.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // Starts up to `wanted` threads; as many as the system allows, which may be none.
    explicit WorkerPool(unsigned wanted);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    // Threads started by every pool so far.
    static std::uint64_t threadsStarted();

    // Runs task(0) to task(count - 1), each once, on the workers and the calling thread, and
    // returns when all are done. One job at a time.
    void run(unsigned count, const std::function<void(unsigned)>& task);

private:
    void serve();
    // Takes pieces of the current job until none is left.
    void work();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(unsigned)>* task_ = nullptr;
    unsigned count_ = 0, next_ = 0, remaining_ = 0;
    std::uint64_t job_ = 0;  // counts the jobs handed out, so a worker knows a new one
    bool stopping_ = false;
};
