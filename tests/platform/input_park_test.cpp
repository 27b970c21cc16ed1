// Stopping the user-interface thread at its next wait for input, before the process ends.
#include "platform/input.h"
#include "platform/input_park.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(InputPark, TheAskedThreadStopsAtItsNextWaitAndChangesNothingMore)
{
    // What the thread changes is a plain value: once it is parked, reading it is no race
    // (ThreadSanitizer checks that) and it stays as it was.
    static long changes = 0;
    std::atomic<bool> started{false};
    std::thread ui([&] {
        for (;;) {
            ++changes;
            started = true;
            input_wait(1);
            ++changes;
            input_key_ready();
        }
    });
    while (!started)
        std::this_thread::yield();
    ASSERT_TRUE(input_park(ui.get_id(), 60000));
    const long seen = changes;
    for (int i = 0; i < 20; ++i) {
        input_wait(1);
        EXPECT_EQ(changes, seen);
    }
    ui.detach();  // parked for the rest of the test program
}

TEST(InputPark, AThreadThatEndedCountsAsStopped)
{
    std::thread ui([] { input_park_ended(); });
    const std::thread::id id = ui.get_id();
    ui.join();
    EXPECT_TRUE(input_park(id, 60000));
    // Not asked any more: a thread that gets its id later waits as any other.
    std::thread later([] { input_wait(1); });
    later.join();
}

}  // namespace
