// The message boxes: places, sizes, colours, titles, the error pause and replacement.
#include "platform/clock.h"
#include "support/headless_screen.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Boxes are opened over a painted backdrop on an 80 x 25 headless screen, then judged by the
// Window in ui_state.status and by the cells drawn. The backdrop lets a test compare the whole
// screen before and after a box and so prove that closing puts back what lay underneath. One box
// is current at a time, so a test that opens another reads ui_state.status again instead of
// keeping the old pointer. The last test does without the fixture, and there the texts go to
// standard error.
class MessageBoxTest : public HeadlessTest {
protected:
    void SetUp() override { scr_backdrop(0xB0, 7, 0x70, " Penmark "); }
};

TEST_F(MessageBoxTest, ErrorBoxPlaceColoursTitleAndPause)
{
    const uint64_t start = clock_now_ms();
    error_box(" Not enough memory ");
    EXPECT_GE(clock_now_ms() - start, 750u);
    Window* w = ui_state.status;
    ASSERT_NE(w, nullptr);
    // Width 21 fits after column 50; row = rows - 3.
    EXPECT_EQ(w->x, 50);
    EXPECT_EQ(w->y, 22);
    EXPECT_EQ(w->width, 21);
    EXPECT_EQ(w->height, 3);
    EXPECT_EQ(screen.ch(50, 22), 0xC9);
    EXPECT_EQ(screen.attr(50, 22), 0x4E);
    // The title's 8 characters are centred on the 21 columns: 50 + (21 - 8) / 2 = 56.
    EXPECT_EQ(screen.text(56, 22, 8), " ERROR! ");
    EXPECT_EQ(screen.attr(56, 22), 0xCE);  // the title blinks
    EXPECT_EQ(screen.text(51, 23, 19), " Not enough memory ");
    EXPECT_EQ(screen.attr(51, 23), 0x4E);
}

TEST_F(MessageBoxTest, ShortErrorBoxIsTenWide)
{
    error_box("x");
    // One character would need only 3 columns; ten leaves room for the 8 of " ERROR! " between the
    // corners.
    EXPECT_EQ(ui_state.status->width, 10);
}

TEST_F(MessageBoxTest, LongErrorTextIsCutToTheWindow)
{
    const std::string text(100, 'e');
    error_box(text.c_str());
    Window* w = ui_state.status;
    EXPECT_EQ(w->x, 0);
    EXPECT_EQ(w->width, 80);
    // 100 characters and a frame would need 102 columns; cut to 80, the box has 78 left for text.
    EXPECT_EQ(screen.text(1, 23, 78), std::string(78, 'e'));
    EXPECT_EQ(screen.ch(79, 23), 0xBA);
}

TEST_F(MessageBoxTest, StatusBoxSitsAgainstTheRightEdge)
{
    status_box(" Scanning area 12 of 200 ");  // 25 + 2 wide: x clamped to 53
    Window* w = ui_state.status;
    EXPECT_EQ(w->x, 53);
    EXPECT_EQ(w->y, 21);
    EXPECT_EQ(screen.attr(53, 21), 0x30);
    EXPECT_EQ(screen.text(54, 22, 25), " Scanning area 12 of 200 ");
    status_box("ok");
    EXPECT_EQ(ui_state.status->width, 9);
    EXPECT_EQ(ui_state.status->x, 65);
}

TEST_F(MessageBoxTest, NextBoxReplacesThePreviousOne)
{
    const auto before = screen.cells();
    // 33 characters and the frame make 35 columns, 45 to 79. The second box starts at column 65,
    // so column 50 shows whether the first was really taken away.
    status_box(" A much longer first status text ");
    status_box("two");
    // The first box is gone: only the second is on the screen.
    EXPECT_EQ(screen.cell(50, 22), before[22 * 80 + 50]);
    EXPECT_EQ(screen.text(66, 22, 3), "two");
    status_close();
    EXPECT_EQ(ui_state.status, nullptr);
    EXPECT_EQ(screen.cells(), before);
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(MessageBoxTest, TitledBoxes)
{
    std::string title = " Warning ";
    status_box_titled(title.c_str(), " Ktoss may be running ");
    title = "XXXXXXXXX";  // the box keeps its own copy of the title
    // Drawing the frame again takes the title from the window, so a box that had kept the caller's
    // pointer would now show the X's.
    win_draw_frame();
    Window* w = ui_state.status;
    EXPECT_EQ(w->width, 24);
    EXPECT_EQ(screen.attr(w->x, w->y), 0x20);
    EXPECT_EQ(screen.text(w->x + 7, w->y, 9), " Warning ");
    EXPECT_EQ(screen.attr(w->x + 7, w->y), 0x28);
    status_box2(" Import ", "Packets: 3", "Messages: 1234");
    w = ui_state.status;
    EXPECT_EQ(w->height, 4);
    EXPECT_EQ(w->width, 16);
    EXPECT_EQ(w->y, 21);
    EXPECT_EQ(screen.text(w->x + 1, 22, 10), "Packets: 3");
    EXPECT_EQ(screen.text(w->x + 1, 23, 14), "Messages: 1234");
}

TEST_F(MessageBoxTest, WaitAnyConsumesWaitDoesNot)
{
    const auto before = screen.cells();
    error_box("bad");
    // status_wait_any takes the 'a'; status_wait closes its box on the 'b' but leaves it for
    // key_get.
    screen.keys({'a', 'b'});
    status_wait_any();
    EXPECT_EQ(ui_state.status, nullptr);
    EXPECT_EQ(screen.cells(), before);
    status_box("more");
    status_wait();
    EXPECT_EQ(ui_state.status, nullptr);
    EXPECT_EQ(key_get(), 'b');
}

TEST_F(MessageBoxTest, MonochromeKeepsTheDefaultColours)
{
    ui_state.monochrome = 1;
    error_box("mono");
    EXPECT_EQ(screen.attr(50, 22), 0x0F);
}

TEST(MessageBoxNoScreen, TextsGoToStandardError)
{
    // Virtual time keeps the pause of error_box from costing real time; it is switched off again
    // at the end because the setting outlives the test.
    clock_set_virtual(true);
    testing::internal::CaptureStderr();
    error_box("disk full");
    status_box_titled(" T ", "text");
    status_wait_any();
    const std::string err = testing::internal::GetCapturedStderr();
    // The error title runs straight into its text, a status title gets a colon, and the wait
    // returns without a key and prints nothing.
    EXPECT_EQ(err, " ERROR! disk full\n T :text\n");
    clock_set_virtual(false);
}

} // namespace
