// penmark in terminals of the sizes people have: 80x24 (the default of xterm, GNOME
// Terminal, PuTTY and tmux) and a window resized while the program runs.
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string penmark_on_demo(const TempDir& dir)
{
    return "sh -c 'cd \"" + dir.path() + "\" && PENMCFG= PENMAPP= exec \"" PM_BIN_DIR "/penmark\" PENMARK.CFG'";
}

bool row_has(TmuxSession& t, size_t row, const std::string& text)
{
    const std::vector<std::string> lines = t.capture();
    return row < lines.size() && lines[row].find(text) != std::string::npos;
}

// Waits until the reader has shown a whole message: the scroll indicator on row 3 is
// written last, once the page is complete, and the status line is on the last row.
bool wait_message_shown(TmuxSession& t, size_t last_row, const std::string& position)
{
    return t.wait_screen([&](const std::vector<std::string>& lines) {
        return lines.size() > last_row && lines[2].find(position) != std::string::npos &&
               (lines[2].find(" END ") != std::string::npos || lines[2].find("MORE ") != std::string::npos ||
                lines[2].find(" TOP ") != std::string::npos) &&
               lines[last_row].find("< F1=help /=menu -- New @ #") != std::string::npos;
    });
}

class TerminalSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
        ASSERT_EQ(run_program(PM_BIN_DIR "/mkdemo", {dir.path()}, dir.path()).status, 0);
    }
    TempDir dir;
};

TEST_F(TerminalSize, On80x24EveryMenuLineAndTheStatusLineShow)
{
    TmuxSession t(penmark_on_demo(dir), 80, 24);
    ASSERT_TRUE(t.wait_for("[O]ther junk")) << t.capture_text();
    std::vector<std::string> screen = t.capture();
    ASSERT_EQ(screen.size(), 24u);
    EXPECT_NE(screen[0].find("Penmark for Linux  Version 1.20"), std::string::npos) << screen[0];
    EXPECT_NE(screen[2].find("[A]rea change (#2/OS2PROG)"), std::string::npos);
    EXPECT_NE(screen[11].find("[Q]uit/Save LMR pointers (or ESC)"), std::string::npos);
    EXPECT_NE(screen[12].find("Quit/[D]on't save LMR pointers"), std::string::npos);
    EXPECT_NE(screen[19].find("[O]ther junk"), std::string::npos);
    EXPECT_EQ(t.capture_text().find("smaller than"), std::string::npos);

    t.send_keys("r");
    ASSERT_TRUE(t.wait_row(23, "< F1=help /=menu -- New @ #1     -- 132   msgs -- Area #2")) << t.capture_text();
    EXPECT_TRUE(row_has(t, 2, "| #1 of 132 in Area #2"));
    EXPECT_TRUE(row_has(t, 23, ">"));

    // The size menu on a terminal that keeps its size says so, and has a way out.
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("[O]ther junk"));
    t.send_keys("o");
    ASSERT_TRUE(t.wait_for(" Miscellaneous "));
    t.send_keys("z");
    ASSERT_TRUE(t.wait_for(" Select screen size "));
    t.send_keys("b");
    ASSERT_TRUE(t.wait_for(" The terminal keeps 80 x 24 ")) << t.capture_text();
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_gone(" The terminal keeps "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" Miscellaneous "));
    t.send_keys("q");
    ASSERT_TRUE(t.wait_gone("[O]ther junk"));
}

TEST_F(TerminalSize, ResizeWhileReadingRedrawsAtTheNewSize)
{
    TmuxSession t(penmark_on_demo(dir), 132, 50);
    ASSERT_TRUE(t.wait_for("[O]ther junk")) << t.capture_text();
    // The main menu moves to where 25 rows put it, its Quit lines in view, and back.
    t.resize(80, 25);
    ASSERT_TRUE(t.wait_row(12, "[Q]uit/Save LMR pointers (or ESC)")) << t.capture_text();
    EXPECT_TRUE(row_has(t, 20, "[O]ther junk"));
    t.resize(132, 50);
    ASSERT_TRUE(t.wait_row(24, "[Q]uit/Save LMR pointers (or ESC)")) << t.capture_text();
    t.send_keys("r");
    ASSERT_TRUE(wait_message_shown(t, 49, "| #1 of 132 in Area #2")) << t.capture_text();
    const std::string first_line = t.capture()[5];

    t.resize(80, 25);
    ASSERT_TRUE(wait_message_shown(t, 24, "| #1 of 132 in Area #2")) << t.capture_text();
    std::vector<std::string> small = t.capture();
    ASSERT_EQ(small.size(), 25u);
    EXPECT_NE(small[0].find("Fm: "), std::string::npos) << small[0];
    EXPECT_NE(small[2].find("| #1 of 132 in Area #2"), std::string::npos) << small[2];
    EXPECT_EQ(small[5], first_line.substr(0, small[5].size())) << "the page from its first line";
    EXPECT_NE(small[24].find(">"), std::string::npos);
    EXPECT_EQ(t.capture_text().find("smaller than"), std::string::npos);

    // Still reading, at the new size.
    t.send_keys("Right");
    ASSERT_TRUE(wait_message_shown(t, 24, "| #2 of 132")) << t.capture_text();

    t.resize(132, 50);
    ASSERT_TRUE(wait_message_shown(t, 49, "| #2 of 132")) << t.capture_text();
    EXPECT_FALSE(row_has(t, 24, "< F1=help")) << "nothing left of the small status line";

    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("[O]ther junk"));
    const std::vector<std::string> menu = t.capture();
    EXPECT_NE(menu[14].find("Main Menu"), std::string::npos) << "the menu at row 14 of 50";
    t.send_keys("q");
    ASSERT_TRUE(t.wait_gone("[O]ther junk"));
}

TEST_F(TerminalSize, ResizeUnderADialogRedrawsThePageBeneathAtOnce)
{
    TmuxSession t(penmark_on_demo(dir), 80, 24);
    ASSERT_TRUE(t.wait_for("[O]ther junk")) << t.capture_text();
    t.send_keys("r");
    ASSERT_TRUE(wait_message_shown(t, 23, "| #1 of 132 in Area #2")) << t.capture_text();
    std::string status = t.capture()[23];
    status.erase(status.find_last_not_of(' ') + 1);
    status.pop_back();  // the closing ">" moves to the new right edge
    t.send_keys("M-a");
    ASSERT_TRUE(t.wait_for(" Listing areas for selection ")) << t.capture_text();

    // Still under the list (rows 0-22 at the left): the status line moves to the new last
    // row at once and the rows below the old screen are the page's, not blank.
    t.resize(132, 50);
    ASSERT_TRUE(t.wait_row(49, status)) << t.capture_text();
    const std::vector<std::string> under = t.capture();
    ASSERT_EQ(under.size(), 50u);
    EXPECT_NE(under[0].find(" Listing areas for selection "), std::string::npos) << "the list is still up";
    EXPECT_EQ(under[23].find("< F1=help"), std::string::npos) << "nothing left of the old status line: " << under[23];

    // The page the reader draws again once the list is gone is the one that was under it.
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" Listing areas for selection ")) << t.capture_text();
    ASSERT_TRUE(wait_message_shown(t, 49, "| #1 of 132 in Area #2")) << t.capture_text();
    const std::vector<std::string> after = t.capture();
    ASSERT_EQ(after.size(), 50u);
    for (size_t r = 24; r < 49; ++r)
        EXPECT_EQ(under[r], after[r]) << "row " << r;
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("[O]ther junk"));
    t.send_keys("q");
    EXPECT_TRUE(t.wait_ended()) << t.capture_text();
}

}  // namespace
