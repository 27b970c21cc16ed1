// penmark in a real terminal (tmux) with EDITOR set to a script: a reply to an echo
// message, then the message forwarded to another echo area with Delete Original, all
// read back from KDATA and KTEXT (the REPLY link, the forward banner, the new trailer,
// the Deleted mark of the original).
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

class RepliesE2e : public ::testing::TestWithParam<Size> {};

// Two echo areas; the first holds two messages, the first with a MSGID, a tear and
// origin line and SEEN-BY lines of its own.
void make_board(const TempDir& dir)
{
    penmark_board_write(dir, {.areas = {{"TESTECHO", 24, "Test echo"}, {"OTHERECHO", 24, "Other echo"}},
                              .settings = "ORIGIN The E2E Board\r\nEDITOR " + dir.file("ed.sh") + "\r\n",
                              .run_setup = "chmod +x ed.sh\n"});
    std::vector<BoardMessage> messages = board_messages(2);
    messages[0].text = "\x01MSGID: 2:250/9 1234abcd\rWhat do you all think?\rA well-known question.\r"
                       "--- Their editor\r * Origin: Far away (2:250/9)\rSEEN-BY: 250/1 9\r\x01PATH: 250/9\r";
    board_write_area(dir, 1, messages);
    board_write_area(dir, 2, {});
    dir.write("ed.sh", "#!/bin/sh\necho 'I think so too.' >> \"$1\"\n");
}

std::string stored_text(const TempDir& dir, uint16_t area, const MsgHeader& h)
{
    char name[16];
    std::snprintf(name, sizeof name, "KTEXT.%03x", area);
    const std::string t = dir.read(name).substr(h.text_offset, h.text_length);
    return t.substr(0, t.find('\0'));
}

TEST_P(RepliesE2e, ReplyThenForwardToAnotherEchoArea)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 2 in Area #1"));

    t.send_keys("r");
    ASSERT_TRUE(t.wait_for(" Quote String "));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Message Header Editor "));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Pre-save "));
    EXPECT_TRUE(t.wait_for(" Carbon "));
    t.send_keys("s");
    ASSERT_TRUE(t.wait_for("| #3 of 3 in Area #1"));

    t.send_keys("C-Home");
    ASSERT_TRUE(t.wait_for("| #1 of 3 in Area #1"));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Move/Forward/CC Message "));
    EXPECT_TRUE(t.wait_for("Message #(1-3):"));
    // To area 2 (the default), Forward and Delete Original ticked; a box takes one key.
    t.send_keys("Tab Tab X n X F10");
    ASSERT_TRUE(t.wait_for(" Message Header Editor "));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_gone(" Message Header Editor "));
    ASSERT_TRUE(t.wait_for("| #1 of 3 in Area #1"));
    EXPECT_TRUE(t.wait_for("Extra->[D")) << "the original is marked Deleted";

    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    const MsgHeader reply = board_read_header(dir, 1, 3);
    EXPECT_STREQ(reply.to.data(), "Joe Sender");
    const std::string reply_text = stored_text(dir, 1, reply);
    EXPECT_NE(reply_text.find("\r\x01REPLY: 2:250/9 1234abcd\r"), std::string::npos) << reply_text;
    EXPECT_NE(reply_text.find("I think so too."), std::string::npos);

    EXPECT_TRUE(board_read_header(dir, 1, 1).attr2 & attr2_deleted);
    EXPECT_FALSE(board_read_header(dir, 1, 2).attr2 & attr2_deleted);

    const MsgHeader copy = board_read_header(dir, 2, 1);
    EXPECT_EQ(copy.attr2 & (attr2_echo | attr2_deleted | attr2_scanned), attr2_echo);
    EXPECT_EQ(copy.orig_node, 1);
    const std::string text = stored_text(dir, 2, copy);
    EXPECT_TRUE(text.starts_with("\r ** Forwarded on ")) << text;
    EXPECT_NE(text.find(" from Area #1: TESTECHO **\r ** by Test Sysop via Korrin (2:250/1.0@fidonet) **\r"
                        " ** Orig. to: All "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" ** Orig. fm: Joe Sender "), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\rWhat do you all think?\rA well-known question.\r--- KPen-Linux 1.20\r"
                               " * Origin: The E2E Board (2:250/1)\r"))
        << text;
    EXPECT_EQ(text.find('\x01'), std::string::npos) << "kludge lines are gone";
    EXPECT_EQ(text.find("SEEN-BY"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RepliesE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
