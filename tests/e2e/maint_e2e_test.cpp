// Kill junk in a real terminal (tmux): started from the reader, it runs in the background
// while the user goes on reading, and afterwards exactly the junk is marked Deleted in
// the header files of every area.
#include "base/msg_header.h"
#include "platform/file.h"
#include "support/board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

struct Posting {
    std::string from;
    std::string subject;
    bool junk;  // what the kill by subject "Buy cheap watches" must delete
};

// The same mix in every area: reply prefixes in any case and number, near misses, and a
// message that was deleted already.
const std::vector<Posting> postings = {
    {"Ann Reader", "Meeting on Friday", false},
    {"Spam King", "Buy cheap watches", true},
    {"Bob Writer", "Re: Meeting on Friday", false},
    {"Spam King", "Re: Buy cheap watches", true},
    {"Carl Quoter", "RE: re:  BUY CHEAP WATCHES", true},
    {"Dora Nearmiss", "Buy cheap watches now", false},
    {"Eve Blank", "  Re: Buy cheap watches", false},
    {"Spam King", "buy cheap watches", true},
    {"Fred Late", "Watches", false},
    {"Gina Last", "Re:Buy cheap watches", true},
};

void make_board(const TempDir& dir)
{
    dir.write("PENMARK.CFG", "ALIAS Test Sysop\r\nUSERNUMBER 1\r\nADDRESS 2:250/1.0@fidonet\r\nSTART 2\r\n"
                             "NONODELIST\r\n");
    dir.write("MSGAREAS.BB2", "NETMAIL,0,7,0,0,0,1,0,0,0,999,999,0,0,36,2:250/1.0,1,Netmail,,,Test Sysop\r\n"
                              "TESTECHO,0,7,0,0,0,1,0,0,0,999,999,0,0,2072,2:250/1.0,2,Test echo,,,Test Sysop\r\n"
                              "LOCAL,0,7,0,0,0,1,0,0,0,999,999,0,0,8,2:250/1.0,3,Local,,,Test Sysop\r\n");
    for (uint16_t area = 1; area <= 3; ++area) {
        std::vector<BoardMessage> messages;
        for (int round = 0; round < 3; ++round) {
            for (const Posting& p : postings) {
                BoardMessage m;
                m.from = p.from;
                m.subject = p.subject;
                m.text = "Text of " + p.subject + ".\r";
                messages.push_back(m);
            }
        }
        messages[0].attr2 = attr2_deleted;
        board_write_area(dir, area, messages);
    }
    dir.write("LASTREAD.BB2", std::string(1024, '\0'));
    dir.write("run.sh", "cd " + dir.path() + "\nunset PENMCFG PENMAPP\n" PM_BIN_DIR "/penmark PENMARK.CFG\n"
                        "echo \"EXITED $?\"\nsleep 600\n");
}

class KillJunkE2e : public ::testing::TestWithParam<Size> {};

TEST_P(KillJunkE2e, KillsBySubjectInEveryAreaWhileTheUserReads)
{
    if (!TmuxSession::available())
        GTEST_SKIP() << "tmux is not installed";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);

    // The board's own programs may hold a header for a while: the lock on a junk message
    // of the last area keeps the worker waiting there until the user has read on.
    File held;
    ASSERT_EQ(held.open(dir.file("KDATA.003"), FileAccess::read_write, FileShare::deny_none), 0);
    const int64_t held_at = 13 * static_cast<int64_t>(msg_header_size);  // message 14, junk
    ASSERT_EQ(held.lock(held_at, msg_header_size), 0);

    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 30 in Area #2"));
    t.send_keys("C-k");
    ASSERT_TRUE(t.wait_for(" Kill Junk Msgs "));
    EXPECT_TRUE(t.wait_for(" F10 to kill or ESC to abort"));
    EXPECT_TRUE(t.wait_for("Area #(0=all):"));
    t.send_keys("Down Down");
    t.send_literal("Buy cheap watches");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_gone(" Kill Junk Msgs "));

    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #2 of 30")) << t.capture_text();
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #3 of 30"));
    EXPECT_EQ(t.capture_text().find("Is dead now, boss."), std::string::npos) << "the worker still waits";
    held.unlock(held_at, msg_header_size);
    held.close();

    ASSERT_TRUE(t.wait_for(" Is dead now, boss. ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for(" Junk "));
    t.send_keys("Space");
    ASSERT_TRUE(t.wait_gone(" Is dead now, boss. "));
    EXPECT_TRUE(t.wait_for("| #3 of 30")) << "the key went to the box, not to the reader";
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #4 of 30"));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    for (uint16_t area = 1; area <= 3; ++area) {
        for (uint16_t msg = 1; msg <= 30; ++msg) {
            const bool junk = postings[(msg - 1) % postings.size()].junk;
            const bool deleted = (board_read_header(dir, area, msg).attr2 & attr2_deleted) != 0;
            EXPECT_EQ(deleted, junk || msg == 1) << "area " << area << " message " << msg;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KillJunkE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
