// penmark in a real terminal (tmux): printing the message on screen through the PENMPRN
// spooler, editing its To field with F7 and an attribute with E, and the records read back
// from KDATA afterwards.
#include "base/msg_header.h"
#include "support/board.h"
#include "support/penmark_board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Size {
    int cols, rows;
};

class WriterE2e : public ::testing::TestWithParam<Size> {};

// One echo area of two messages; the spooler appends each print job to printed.txt.
void make_board(const TempDir& dir)
{
    penmark_board_write(dir, {.areas = {{"TESTECHO", 2072, "Test echo"}},
                              .settings = "LEFTMARGIN 4\r\nTOPMARGIN 2\r\n",
                              .run_setup = "chmod +x prn.sh\nexport PENMPRN=" + dir.file("prn.sh") + "\n"});
    std::vector<BoardMessage> messages = board_messages(2);
    messages[0].text = "\x01MSGID: 2:250/9 1234abcd\rFirst line of the text.\r\rA line long enough to be "
                       "wrapped at the printer's text width of sixty-eight columns.\r";
    board_write_area(dir, 1, messages);
    dir.write("prn.sh", "#!/bin/sh\ncat >> " + dir.file("printed.txt") + "\n");
}

// The page the printer gets for the first message on a fresh run: the top margin, then
// the header block and the text, each line behind the left margin.
std::string expected_print(const BoardMessage& m)
{
    const std::string margin(4, ' ');
    std::string page = "\r\n\r\n";
    page += margin + "Board #1  *  Message #1: \r\n";
    page += margin + "To:   " + m.to + "\r\n";
    page += margin + "From: " + m.from + "\r\n";
    page += margin + "On:   01 Oct 93  12:00:00\r\n";
    page += margin + "Subj: " + m.subject + "\r\n\r\n";
    page += margin + "First line of the text.\r\n";
    page += margin + "\r\n";
    page += margin + "A line long enough to be wrapped at the printer's text width of\r\n";
    page += margin + "sixty-eight columns.\r\n";
    return page;
}

TEST_P(WriterE2e, PrintsAndEditsTheHeaderOnScreen)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 2 in Area #1"));

    t.send_keys("+");
    ASSERT_TRUE(t.wait_for(" Complete "));
    EXPECT_EQ(dir.read("printed.txt"), expected_print(board_messages(2)[0]));

    t.send_keys("F7");
    ASSERT_TRUE(t.wait_for(" Message Header Editor "));
    EXPECT_TRUE(t.wait_for(" Message #1 of 2--PageUp/Dn to move"));
    t.send_keys("Down C-y");
    t.send_literal("Jane Doe");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for("Jane Doe"));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" Message Header Editor "));
    EXPECT_TRUE(t.wait_for("To: Jane Doe"));

    t.send_keys("e");
    ASSERT_TRUE(t.wait_for(" Message Attributes "));
    EXPECT_TRUE(t.wait_for(" ESC=quit  F10=save"));
    t.send_keys("Space F10");
    ASSERT_TRUE(t.wait_gone(" Message Attributes "));
    EXPECT_TRUE(t.wait_for("Std->[P"));

    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("e");
    ASSERT_TRUE(t.wait_for(" Message Header Editor "));
    EXPECT_TRUE(t.wait_for("Private."));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" Message Header Editor "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    const MsgHeader first = board_read_header(dir, 1, 1);
    EXPECT_STREQ(first.to.data(), "Jane Doe");
    EXPECT_STREQ(first.from.data(), "Joe Sender");
    EXPECT_TRUE(first.attr & attr_private);
    const MsgHeader second = board_read_header(dir, 1, 2);
    EXPECT_STREQ(second.to.data(), "All");
    EXPECT_FALSE(second.attr & attr_private);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WriterE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
