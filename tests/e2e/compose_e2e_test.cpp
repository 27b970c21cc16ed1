// penmark in a real terminal (tmux) with EDITOR set to a script that appends lines to
// MSGTMP: a new echo message and a reply written from the reader, read back from KDATA and
// KTEXT (kludges, the MSGID / REPLY link, tear and origin, text length, the written date);
// the reply is longer than COMPRESS in a CompOK area, so it is stored packed, and its bit
// stream decodes with lhasa as -lh1- and with the base's own unpacker.
#include "base/lzhuf_unpack.h"
#include "base/msg_header.h"
#include "support/board.h"
#include "support/lha_archive.h"
#include "support/penmark_board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

struct Size {
    int cols, rows;
};

class ComposeE2e : public ::testing::TestWithParam<Size> {};

// One echo area (Echo and CompOK) of two messages, the first with a MSGID.
void make_board(const TempDir& dir)
{
    penmark_board_write(dir, {.areas = {{"TESTECHO", 2072, "Test echo"}},
                              .settings = "COMPRESS 1024\r\nORIGIN The E2E Board\r\nEDITOR " + dir.file("ed.sh") + "\r\n",
                              .run_setup = "chmod +x ed.sh\n"});
    std::vector<BoardMessage> messages = board_messages(2);
    messages[0].text = "\x01MSGID: 2:250/9 1234abcd\rWhat do you all think?\r";
    board_write_area(dir, 1, messages);
    // The editor appends the lines of body.txt, which the test changes between messages.
    dir.write("ed.sh", "#!/bin/sh\ncat '" + dir.file("body.txt") + "' >> \"$1\"\n");
}

std::string stored_text(const TempDir& dir, const MsgHeader& h, size_t bytes)
{
    return dir.read("KTEXT.001").substr(h.text_offset, bytes);
}

void expect_written_today(const MsgHeader& h)
{
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    EXPECT_EQ(h.written_year, today.tm_year + 1900 - 1989);
    EXPECT_EQ(h.written_month, today.tm_mon + 1);
    EXPECT_EQ(h.written_day, today.tm_mday);
    char month[8];
    std::strftime(month, sizeof month, "%b", &today);
    EXPECT_NE(std::string(h.date.data()).find(month), std::string::npos) << h.date.data();
}

TEST_P(ComposeE2e, NewMessageAndPackedReplyFromTheReader)
{
    if (!TmuxSession::available())
        GTEST_SKIP() << "tmux is not installed";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    dir.write("body.txt", "A new message for everyone.\nSecond line.\n");
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 2 in Area #1"));

    t.send_keys("w");
    ASSERT_TRUE(t.wait_for(" Message Header Editor "));
    EXPECT_TRUE(t.wait_for("Miscellaneous"));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Pre-save "));
    EXPECT_TRUE(t.wait_for(" New Origin "));
    t.send_keys("s");
    ASSERT_TRUE(t.wait_for("| #3 of 3 in Area #1"));
    EXPECT_TRUE(t.wait_for("A new message for everyone."));

    std::string body;
    for (int i = 0; body.size() < 3000; ++i)
        body += "Reply line " + std::to_string(i) + ": the answer goes on and on, as answers do.\n";
    dir.write("body.txt", body);
    t.send_keys("C-Home");
    ASSERT_TRUE(t.wait_for("| #1 of 3 in Area #1"));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for(" Quote String "));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Message Header Editor "));
    EXPECT_TRUE(t.wait_for("Re: Subject 1"));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Pre-save "));
    t.send_keys("s");
    ASSERT_TRUE(t.wait_for("| #4 of 4 in Area #1"));
    EXPECT_TRUE(t.wait_for("What do you all think?")) << "the quote is in the reply";

    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    // The new message: kludge, text, tear and origin, its length with the NUL.
    const MsgHeader post = board_read_header(dir, 1, 3);
    EXPECT_STREQ(post.from.data(), "Test Sysop");
    EXPECT_STREQ(post.to.data(), "All");
    EXPECT_EQ(post.attr2 & (attr2_echo | attr2_packed), attr2_echo);
    const std::string text = stored_text(dir, post, post.text_length);
    ASSERT_EQ(text.size(), post.text_length);
    EXPECT_TRUE(text.starts_with("\x01MSGID: 2:250/1@fidonet ")) << text;
    const std::string post_msgid = text.substr(1, text.find('\r') - 1);
    EXPECT_NE(text.find("\rA new message for everyone.\rSecond line.\r\r--- KPen-Linux 1.20\r"
                        " * Origin: The E2E Board (2:250/1)\r"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 3, 2), std::string("\r\0", 2)) << "text_length: text bytes + 2";
    expect_written_today(post);

    // The reply: packed, its length the packed bytes + 1; lhasa and our unpacker agree.
    const MsgHeader reply = board_read_header(dir, 1, 4);
    EXPECT_STREQ(reply.to.data(), "Joe Sender");
    EXPECT_STREQ(reply.subject.data(), "Re: Subject 1");
    ASSERT_TRUE(reply.attr2 & attr2_packed);
    expect_written_today(reply);
    const std::string stored = stored_text(dir, reply, reply.text_length - 1u);
    EXPECT_EQ(dir.read("KTEXT.001").size(), reply.text_offset + reply.text_length) << "then its NUL ends KTEXT";
    std::string plain = stored;
    auto coder = std::make_unique<LzhufCoder>();
    ASSERT_EQ(lzhuf_unpack(*coder, plain, [](unsigned) {}), UnpackResult::unpacked);
    const std::string reply_msgid = plain.substr(1, plain.find('\r') - 1);
    EXPECT_TRUE(reply_msgid.starts_with("MSGID: 2:250/1@fidonet "));
    EXPECT_NE(reply_msgid, post_msgid) << "every message its own serial";
    EXPECT_NE(plain.find("\r\x01REPLY: 2:250/9 1234abcd\r"), std::string::npos) << "linked to the message answered";
    EXPECT_NE(plain.find("What do you all think?"), std::string::npos);
    EXPECT_NE(plain.find("Reply line 0: the answer goes on and on, as answers do.\rReply line 1:"), std::string::npos);
    EXPECT_TRUE(plain.ends_with("\r--- KPen-Linux 1.20\r * Origin: The E2E Board (2:250/1)\r"));

    dir.write("reply.lzh", lha_archive("reply.txt", packed_stream(stored), plain));
    std::string extracted;
    ASSERT_TRUE(lha_extract(dir.path(), "reply.lzh", "reply.txt", extracted)) << "lhasa refused the stream";
    EXPECT_TRUE(extracted == plain);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComposeE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
