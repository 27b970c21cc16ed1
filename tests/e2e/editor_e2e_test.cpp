// The internal editor in a real terminal (tmux), as a new message's text is written: typed
// text wraps at the window's edge, a block of lines moves, F2 saves, and MSGTMP then holds
// each paragraph as one line ending in CR, at 80x25 and at 132x50.
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string driver = std::string(PM_BIN_DIR) + "/e2e_editor";

struct Size {
    int cols, rows;
};

class EditorE2e : public ::testing::TestWithParam<Size> {};

TEST_P(EditorE2e, TypeWrapMoveABlockAndSave)
{
    ASSERT_TRUE(TmuxSession::available());
    const Size size = GetParam();
    TempDir dir;
    const std::string help = std::string(PM_SOURCE_DIR) + "/data/penmark.hlp";
    TmuxSession t("sh -c 'cd " + dir.path() + " && exec " + driver + " " + help + "'", size.cols, size.rows);
    ASSERT_TRUE(t.wait_for("Zorovuzu Editor"));
    EXPECT_TRUE(t.wait_for("MSGTMP"));

    // A paragraph longer than a line: it wraps at the window's edge.
    std::string paragraph;
    for (int i = 1; paragraph.size() < static_cast<size_t>(size.cols) + 20; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    paragraph += "end.";
    t.send_literal("First line");
    t.send_keys("Enter");
    t.send_literal("Second line");
    t.send_keys("Enter Enter");
    t.send_literal(paragraph);
    ASSERT_TRUE(t.wait_for("end."));
    const auto lines = t.capture();
    // Row 6 is the window's first text row; the paragraph takes rows 9 and 10.
    ASSERT_GE(lines.size(), 11u);
    EXPECT_NE(lines[6].find("First line"), std::string::npos);
    EXPECT_NE(lines[9].find("word1 "), std::string::npos);
    EXPECT_NE(lines[10].find("end."), std::string::npos) << t.capture_text();

    // The first line as a block, moved below the second.
    t.send_keys("C-Home F5 F6 Down Down F7");
    ASSERT_TRUE(t.wait_for("Second line"));
    t.send_keys("F2");
    ASSERT_TRUE(t.wait_ended()) << t.capture_text();
    EXPECT_EQ(dir.read("MSGTMP"), "Second line\rFirst line\r\r" + paragraph + "\r");
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

} // namespace
