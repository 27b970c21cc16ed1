// The reply tree of the message list and the match list of all areas in penmark in a real
// terminal (tmux) on the demo board, at 80x25 and 132x50.
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

class ThreadsE2e : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
        ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);
    }
    std::string command() const
    {
        return "sh -c 'cd " + dir.path() + " && PENMCFG= PENMAPP= exec " + PM_BIN_DIR + "/penmark PENMARK.CFG'";
    }
    TempDir dir;
};

TEST_P(ThreadsE2e, TabShowsAReplyUnderItsOriginalAndEnterReadsIt)
{
    TmuxSession t(command(), GetParam().cols, GetParam().rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("Area: OS2PROG"));
    t.send_keys("M-l");
    ASSERT_TRUE(t.wait_for(" Listing Area#2 for selection -- F10 to jump "));
    t.send_keys("Tab");
    ASSERT_TRUE(t.wait_for(" Replies in Area#2 -- Tab for the list, F10 to jump ")) << t.capture_text();
    // The first page with the bar on its first line.
    t.send_keys("C-Home");
    t.send_keys("Home");
    // An answer stands indented under a rail, with the "Re:" of its subject; the window's
    // first line is the pane's second row.
    ASSERT_TRUE(t.wait_for("Re: "));
    const std::vector<std::string> rows = t.capture();
    std::string msg;
    size_t row = 0;
    for (size_t r = 1; r < rows.size() && msg.empty(); ++r) {
        std::smatch m;
        if (std::regex_search(rows[r], m, std::regex("^[^0-9]{1,8}(\\d+) .*(├─|└─)Re: "))) {
            msg = m[1].str();
            row = r;
        }
    }
    ASSERT_FALSE(msg.empty()) << t.capture_text();
    for (size_t i = 1; i < row; ++i)
        t.send_keys("Down");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("| #" + msg + " of ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("d");
    ASSERT_TRUE(t.wait_gone(" Main Menu "));
}

TEST_P(ThreadsE2e, TheMatchesOfAllAreasInOneListAndBackFromTheReader)
{
    TmuxSession t(command(), GetParam().cols, GetParam().rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("s");
    ASSERT_TRUE(t.wait_for(" Scan messages "));
    t.send_keys("l");
    ASSERT_TRUE(t.wait_for(" Message Search Criteria "));
    t.send_literal("Sysop Demo");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" -- Enter reads, ESC returns ")) << t.capture_text();
    ASSERT_TRUE(t.wait_for(" Area  Msg   From"));
    // Lines from more than one area, every one from the sysop.
    std::set<std::string> areas;
    for (const std::string& line : t.capture()) {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("^[^0-9]{1,8}(\\d+) +(\\d+) +Sysop Demo ")))
            areas.insert(m[1].str());
    }
    EXPECT_GE(areas.size(), 2u) << t.capture_text();
    t.send_keys("Down");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("Fm: Sysop Demo")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" -- Enter reads, ESC returns ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("d");
    ASSERT_TRUE(t.wait_gone(" Main Menu "));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThreadsE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
