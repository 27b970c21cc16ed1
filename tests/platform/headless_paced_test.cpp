// The paced script of the headless screen: keys arrive only when the program waits.
#include "platform/clock.h"
#include "platform/input.h"
#include "support/headless_screen.h"

namespace {

TEST(HeadlessPaced, KeysArriveOnePerWaitNotOnPolls)
{
    HeadlessScreen screen;
    screen.paced();
    screen.keys({'a', 'b'});
    // Polling must not release a key in paced mode; each input_wait below releases one. The second
    // poll, after 'a' is taken, shows that 'b' is still held back.
    EXPECT_FALSE(input_key_ready()) << "a poll before any wait sees nothing";
    EXPECT_FALSE(input_exhausted()) << "held-back keys are still to come";
    input_wait(128);
    EXPECT_EQ(input_key_take(), 'a');
    EXPECT_FALSE(input_key_ready());
    input_wait(128);
    EXPECT_EQ(input_key_take(), 'b');
    EXPECT_TRUE(input_exhausted());
}

TEST(HeadlessPaced, AKeyTypedDuringOutputArrivesAfterItsPolls)
{
    HeadlessScreen screen;
    screen.paced();
    // The key is due at the third poll, so two polls fail and the third succeeds, with no
    // input_wait at all.
    screen.key_at_poll(' ', 3);
    EXPECT_FALSE(input_key_ready());
    EXPECT_FALSE(input_key_ready());
    EXPECT_TRUE(input_key_ready());
    EXPECT_EQ(input_key_take(), ' ');
}

TEST(HeadlessPaced, AHeldPressStaysDownForItsTime)
{
    HeadlessScreen screen;
    screen.paced();
    screen.hold(3, 4, 300);
    EXPECT_FALSE(input_mouse_held());
    input_wait(128);
    MouseEvent ev;
    ASSERT_TRUE(input_mouse_take(ev));
    EXPECT_EQ(ev.col, 3);
    EXPECT_EQ(ev.row, 4);
    EXPECT_TRUE(input_mouse_held());
    // The press began at the wait above. After 299 ms it is still down, and one more millisecond
    // reaches the 300 exactly.
    clock_sleep_ms(299);
    EXPECT_TRUE(input_mouse_held());
    clock_sleep_ms(1);
    EXPECT_FALSE(input_mouse_held());
}

TEST(HeadlessPaced, AReportedReleaseEndsTheHold)
{
    HeadlessScreen screen;
    // Without paced() the press is down at once, with no wait first.
    screen.hold(3, 4, 10000);
    EXPECT_TRUE(input_mouse_held());
    // SGR reports count from 1, so 4;5 is column 3, row 4, and the final m marks a release. It
    // ends the hold long before its 10000 ms.
    screen.bytes("\033[<0;4;5m");
    EXPECT_FALSE(input_mouse_held());
}

}  // namespace
