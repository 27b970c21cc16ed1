// The message reader in a real terminal (tmux) on the demo board, at 80x25 and 132x50.
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the demo board with mkdemo, then drives the e2e_reader program over it with keys, from
// the first message of area 2 through the wrap at its end to area 3. Each key is followed by a
// wait for its effect before the next is sent. The layout is checked by screen row, counted from
// 0, with the status line found from the terminal's height.
struct Size {
    int cols, rows;
};

class ReaderE2e : public ::testing::TestWithParam<Size> {};

// Takes one picture of the screen and does not wait, so call it after a wait_for has seen the page
// drawn. A row below the screen gives false.
bool row_has(TmuxSession& t, size_t row, const std::string& text)
{
    const auto lines = t.capture();
    return row < lines.size() && lines[row].find(text) != std::string::npos;
}

TEST_P(ReaderE2e, ReadsTheDemoBoard)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);
    TmuxSession t("sh -c 'cd " + dir.path() + " && exec " + PM_BIN_DIR + "/e2e_reader PENMARK.CFG'", size.cols,
                  size.rows);
    ASSERT_TRUE(t.wait_for("Area: OS2PROG"));
    EXPECT_TRUE(row_has(t, 0, "Fm: "));
    EXPECT_TRUE(row_has(t, 2, "| #1 of 132 in Area #2"));
    EXPECT_TRUE(row_has(t, 4, "■≡≡≡"));
    EXPECT_TRUE(row_has(t, size.rows - 1, "< F1=help /=menu -- New @ #1     -- 132   msgs -- Area #2"));
    EXPECT_TRUE(row_has(t, size.rows - 1, std::string(size.cols == 80 ? "  >" : " >")));

    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #2 of 132"));
    t.send_keys("C-t");
    ASSERT_TRUE(t.wait_for("☺MSGID:"));
    // Row 4 holds the separator, so row 5 is the first line of text, where the kludge appears once
    // it is shown.
    EXPECT_TRUE(row_has(t, 5, "☺MSGID:"));
    t.send_keys("C-t");
    ASSERT_TRUE(t.wait_gone("☺MSGID:"));

    t.send_keys("/");
    ASSERT_TRUE(t.wait_for(" You rang? "));
    t.send_keys("i");
    ASSERT_TRUE(t.wait_for(" Toggle Kludge Lines (^T) "));
    t.send_keys("Escape");
    // One Escape closes the submenu, the second the menu itself.
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" You rang? "));

    t.send_keys("C-End");
    ASSERT_TRUE(t.wait_for("| #132 of 132"));
    // The last message of the demo echo is enciphered: its key prompt is cancelled.
    ASSERT_TRUE(t.wait_for("Enter decryption key:"));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone("Enter decryption key:"));
    // Next on the last message wraps to message 1 and says so in a box.
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for(" Rollover "));
    EXPECT_TRUE(row_has(t, 2, "| #1 of 132"));

    t.send_keys(".");
    ASSERT_TRUE(t.wait_for("in Area #3"));
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("READER DONE area 3"));
    t.send_keys("Enter");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReaderE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
