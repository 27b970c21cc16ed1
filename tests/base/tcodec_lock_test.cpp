/*
 * Eight threads take TcodecLock at once, and a counter inside the locked section records the
 * highest number of holders seen.
 */
#include "base/tcodec_lock.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(TcodecLock, OneBackgroundRunAtATimeAndClearedOnEveryExit)
{
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                TcodecLock lock;
                int now = ++inside;
                int seen = most.load();
                // A failed exchange reloads seen, so the loop also ends once another thread has
                // stored a value as high as now.
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::yield();
                --inside;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(most.load(), 1);
    EXPECT_FALSE(tcodec_sem.is_set());
}

}  // namespace
