/*
 * Checks that under the virtual clock sleeps and semaphore timeouts move the time without real
 * waiting, and that an unlimited wait ends when another thread clears the semaphore.
 */
#include "platform/clock.h"
#include "platform/ram_semaphore.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The switch outlives a test, so TearDown turns it off again; otherwise later tests would run on
// virtual time.
class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { clock_set_virtual(true); }
    void TearDown() override { clock_set_virtual(false); }
};

TEST_F(VirtualClock, HundredTwentyOneSecondRetriesCostNoRealTime)
{
    auto real_start = std::chrono::steady_clock::now();
    uint64_t start = clock_now_ms();
    time_t wall = clock_wall_seconds();
    for (int i = 0; i < 120; ++i)
        clock_sleep_ms(1000);
    EXPECT_EQ(clock_now_ms() - start, 120000u);
    EXPECT_GE(clock_wall_seconds() - wall, 120);
    EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(5));
}

TEST_F(VirtualClock, SemaphoreTimeoutAdvancesTheClock)
{
    RamSemaphore sem;
    // A clear semaphore succeeds at once, even with a limit of 0.
    EXPECT_TRUE(sem.wait(0));
    sem.set();
    uint64_t start = clock_now_ms();
    EXPECT_FALSE(sem.wait(5000));
    EXPECT_GE(clock_now_ms() - start, 5000u);
    sem.clear();
    EXPECT_TRUE(sem.wait(5000));
}

// This test leaves out the fixture because its other thread sleeps 20 real milliseconds.
TEST(RamSemaphore, WaitWithoutLimitEndsWhenAnotherThreadClears)
{
    RamSemaphore sem;
    sem.set();
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sem.clear();
    });
    EXPECT_TRUE(sem.wait(-1));
    EXPECT_FALSE(sem.is_set());
    t.join();
}

}  // namespace
