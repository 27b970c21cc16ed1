// The terminal backend against an output file and an input pipe: what it sends for a
// change, how its input arrives, and the note of a terminal smaller than the screen.
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TerminalBackendTest : public ::testing::Test {
protected:
    void start(uint16_t cols = 80, uint16_t rows = 25)
    {
        clock_set_virtual(true);
        ASSERT_EQ(pipe(input_), 0);
        out_ = open(dir_.file("out").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(out_, 0);
        TerminalOptions o;
        o.in_fd = input_[0];
        o.out_fd = out_;
        o.term = "xterm-256color";
        o.capture_stdio = false;
        o.presenter = false;
        o.handle_signals = false;
        o.cols = cols;
        o.rows = rows;
        ASSERT_TRUE(screen_start_terminal(o));
    }
    void TearDown() override
    {
        screen_stop();
        close(input_[0]);
        close(input_[1]);
        close(out_);
        clock_set_virtual(false);
    }
    off_t sent()
    {
        struct stat st {};
        fstat(out_, &st);
        return st.st_size;
    }
    std::string output() { return dir_.read("out"); }
    void type(const std::string& bytes) { ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    TempDir dir_;
    int input_[2] = {-1, -1};
    int out_ = -1;
};

TEST_F(TerminalBackendTest, OneCellChangeSendsOnlyThatCell)
{
    start();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            screen_put(c, r, Cell{0xB0, 7});
    screen_set_cursor_visible(false);
    screen_present();
    const off_t full = sent();
    EXPECT_GT(full, 80 * 25 * 3);  // every cell, each glyph three bytes of UTF-8

    screen_present();
    EXPECT_EQ(sent(), full);  // nothing changed, nothing sent

    screen_put(40, 12, Cell{0xC9, 0x4E});
    screen_present();
    const off_t one = sent() - full;
    // Cursor position, colour, the glyph and the attribute reset after the update.
    EXPECT_LT(one, 64);
    const std::string tail = output().substr(static_cast<size_t>(full));
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\xe2'), 1);  // one glyph sent
    EXPECT_NE(tail.find("\xe2\x95\x94"), std::string::npos);      // the ╔ of 0xC9
}

TEST_F(TerminalBackendTest, InputArrivesDecoded)
{
    start();
    type("\033[1;5Dx");
    input_wait(10);
    EXPECT_EQ(input_key_take(), 243);
    EXPECT_EQ(input_key_take(), 'x');
    // A lone ESC becomes the ESC key once the delay is over.
    type("\033");
    input_wait(5);
    EXPECT_FALSE(input_key_ready());
    input_wait(1000);
    EXPECT_EQ(input_key_take(), 27);
}

TEST_F(TerminalBackendTest, ClicksCountOnlyWhileTheMouseIsOpen)
{
    start();
    type("\033[<0;3;4M");
    input_wait(10);
    MouseEvent ev;
    EXPECT_FALSE(input_mouse_take(ev));
    ASSERT_TRUE(input_mouse_open());
    EXPECT_NE(output().find("\033[?1000h"), std::string::npos);
    type("\033[<2;3;4M");
    input_wait(10);
    ASSERT_TRUE(input_mouse_take(ev));
    EXPECT_EQ(ev.button, 2);
    EXPECT_EQ(ev.col, 2);
    EXPECT_EQ(ev.row, 3);
    input_mouse_close();
    EXPECT_NE(output().find("\033[?1000l"), std::string::npos);
}

TEST_F(TerminalBackendTest, ClosedInputEndsEveryWait)
{
    start();
    close(input_[1]);
    input_[1] = -1;
    input_wait(1000);
    EXPECT_TRUE(input_exhausted());
}

TEST_F(TerminalBackendTest, SmallTerminalShowsTheTopLeftPartAndSaysSo)
{
    start(60, 20);
    EXPECT_EQ(screen_cols(), 80);
    EXPECT_EQ(screen_rows(), 25);
    screen_put(79, 24, Cell{'Z', 7});
    screen_present();
    EXPECT_NE(output().find("smaller than the 80x25 screen"), std::string::npos);
}

TEST_F(TerminalBackendTest, TerminalOf24RowsIsUsedWhole)
{
    // xterm, GNOME Terminal, PuTTY and tmux start at 80x24: the screen takes all of it.
    start(80, 24);
    EXPECT_EQ(screen_cols(), 80);
    EXPECT_EQ(screen_rows(), 24);
    screen_put(0, 23, Cell{'Z', 7});
    screen_present();
    EXPECT_EQ(output().find("smaller than"), std::string::npos);
}

TEST_F(TerminalBackendTest, SizeRequestKeepsWhatTheTerminalReports)
{
    start();
    EXPECT_TRUE(screen_request_size(132, 50));
    EXPECT_EQ(screen_cols(), 132);
    EXPECT_EQ(screen_rows(), 50);
    EXPECT_FALSE(screen_request_size(132, 50));
    EXPECT_TRUE(screen_request_size(40, 10));  // raised to 80 by 25
    EXPECT_EQ(screen_cols(), 80);
    EXPECT_EQ(screen_rows(), 25);
}

TEST_F(TerminalBackendTest, SuspendHandsTheTerminalOverAndResumeRedrawsAll)
{
    start();
    screen_put(0, 0, Cell{'A', 7});
    screen_present();
    screen_suspend();
    const off_t handed_over = sent();
    screen_put(1, 0, Cell{'B', 7});
    screen_present();
    EXPECT_EQ(sent(), handed_over);  // nothing is drawn while a child owns the terminal
    screen_resume();
    screen_present();
    const std::string after = output().substr(static_cast<size_t>(handed_over));
    EXPECT_NE(after.find("AB"), std::string::npos);  // every cell again, the new one too
}

TEST_F(TerminalBackendTest, CursorShapeOnlyOnceTheProgramAsksForOne)
{
    start();
    screen_present();
    EXPECT_EQ(output().find(" q"), std::string::npos);
    screen_set_cursor_insert(true);
    screen_present();
    EXPECT_NE(output().find("\033[1 q"), std::string::npos);
}

} // namespace
