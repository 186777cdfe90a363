#include "app/PictureScaler.h"
#include "app/WorkerPool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

namespace {

// The threads of this process, as the kernel lists them.
std::size_t threadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

}  // namespace

// Every piece once per job, job after job, with no workers at all as with several, and the
// caller's thread among those that do them.
TEST(WorkerPool, EveryPieceOnceOnTheWorkersAndTheCaller)
{
    for (const unsigned workers : {0u, 1u, 3u}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        WorkerPool pool(workers);
        EXPECT_EQ(pool.workers(), workers);
        for (const unsigned count : {0u, 1u, 2u, 7u, 64u}) {
            for (int job = 0; job < 20; ++job) {
                std::vector<std::atomic<int>> done(count);
                std::mutex seenMutex;
                std::set<std::thread::id> threads;
                pool.run(count, [&](unsigned piece) {
                    done[piece]++;
                    const std::lock_guard lock(seenMutex);
                    threads.insert(std::this_thread::get_id());
                });
                for (unsigned piece = 0; piece < count; ++piece)
                    ASSERT_EQ(done[piece].load(), 1) << "piece " << piece << " of " << count;
                EXPECT_LE(threads.size(), workers + 1u);
                if (workers == 0 && count > 0)
                    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
            }
        }
    }
}

// Scaling every frame starts no thread after the first: the helpers are made once.
TEST(WorkerPool, ScalingFrameAfterFrameStartsNoThreads)
{
    const sf::Vector2u size{80, 60}, target{200, 150};
    std::vector<std::uint32_t> picture(size.x * size.y, 0xff336699u), shown(target.x * target.y);
    scalePicture(picture.data(), size, shown.data(), target, target.x, true, 4);
    const std::uint64_t started = WorkerPool::threadsStarted();
    const std::size_t threads = threadCount();
    for (int frame = 0; frame < 50; ++frame)
        scalePicture(picture.data(), size, shown.data(), target, target.x, frame % 2 == 0, 4);
    EXPECT_EQ(WorkerPool::threadsStarted(), started);
    EXPECT_EQ(threadCount(), threads);
    EXPECT_EQ(shown[target.x * 75 + 100], 0xff336699u);
}

// A system that refuses threads (here a user allowed no more processes) leaves the pool fewer
// workers or none, and every piece is still done, on the caller's thread: the game goes on.
TEST(WorkerPool, ThreadsTheSystemRefusesLeaveTheirShareToTheCaller)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root is not held to the limit; a user without privileges is.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            _exit(4);
        WorkerPool pool(3);
        std::vector<int> done(7, 0);
        pool.run(7, [&](unsigned piece) { ++done[piece]; });
        for (const int times : done)
            if (times != 1)
                _exit(2);
        _exit(pool.workers() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: threads started after all, 2: a piece not done once, 3-4: no limit set";
}
