// penmark itself in a real terminal (tmux): the main menu, reading an echo area from its
// last-read pointer, and the three ways out (ESC saves the pointers, D does not, SIGTERM
// while reading saves them and gives the terminal back).
#include "base/encrypt_text.h"
#include "base/msg_header.h"
#include "base/tpack_text.h"
#include "support/board.h"
#include "support/penmark_board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

struct Size {
    int cols, rows;
};

// A board: area 1 netmail, area 2 an echo area of six messages (3: sixty lines with a
// MSGID, 5: stored packed, 6: ENCRYPTX with the key "secret"); the user has read 2.
void make_board(const TempDir& dir)
{
    penmark_board_write(dir, {.areas = {{"NETMAIL", 36, "Netmail"}, {"TESTECHO", 2072, "Test echo"}}, .start = 2});
    std::vector<BoardMessage> messages = board_messages(6);
    for (BoardMessage& m : messages)
        m.text = "\x01MSGID: 2:250/9 1234abcd\rPlain text of " + m.subject + ".\r";
    std::string long_text = "\x01MSGID: 2:250/9 5678abcd\r";
    for (int i = 1; i <= 60; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "Line %02d of the long message\r", i);
        long_text += line;
    }
    messages[2].text = long_text;

    std::string packed = "Packed text begins here.\r";
    for (int i = 0; i < 40; ++i)
        packed += "The same line again, so that the text packs well.\r";
    MsgHeader h;
    EXPECT_TRUE(tpack_text(h, packed));
    messages[4].text = packed;
    messages[4].attr2 = attr2_packed;

    std::string body = "The secret plan is on.\r";
    encrypt_text("secret", body);
    messages[5].text = "\x01MSGID: 2:250/9 9abcdef0\r\x01" "ENCRYPTX\r" + body + "\x01" "ENDCRYPTX\r";
    board_write_area(dir, 2, messages);
    board_write_area(dir, 1, board_messages(1));

    std::string pointers(512 * 2, '\0');
    pointers[2] = 2;  // area 2: two messages read
    dir.write("LASTREAD.BB2", pointers);

    // penmark runs in a shell that writes its pid first and tells afterwards how it ended
    // and whether the terminal is back in its ordinary (canonical, echoing) mode.
    dir.write("run.sh", "cd " + dir.path() + "\nunset PENMCFG PENMAPP\n"
                        "sh -c 'echo $$ > penmark.pid; exec " PM_BIN_DIR "/penmark PENMARK.CFG'\n"
                        "echo \"EXITED $?\"\n"
                        "echo \"MODES $(stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(icanon|echo)$' | tr '\\n' ' ')\"\n"
                        "sleep 600\n");
}

// The pointer of area 2 in the user's record.
int area2_pointer(const TempDir& dir)
{
    const std::string file = dir.read("LASTREAD.BB2");
    return file.size() >= 4 ? static_cast<unsigned char>(file[2]) | static_cast<unsigned char>(file[3]) << 8 : -1;
}

class MenuE2e : public ::testing::TestWithParam<Size> {};

TEST_P(MenuE2e, ReadsFromThePointerAndSavesOnEsc)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    EXPECT_TRUE(t.wait_for("[A]rea change (#2/TESTECHO) (1-6) [---UE----------Q--]"));
    EXPECT_TRUE(t.wait_for("Penmark for Linux"));

    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #3 of 6 in Area #2")) << "after the last-read pointer";
    EXPECT_TRUE(t.wait_for("Line 01 of the long message"));
    EXPECT_EQ(t.capture_text().find("MSGID:"), std::string::npos) << "kludges hidden";
    t.send_keys("PageDown");
    char next_page[32];
    std::snprintf(next_page, sizeof next_page, "Line %02d of", size.rows - 5);
    ASSERT_TRUE(t.wait_for(next_page)) << t.capture_text();
    EXPECT_TRUE(t.wait_gone("Line 01 of"));

    t.send_keys("Home");
    ASSERT_TRUE(t.wait_for("Line 01 of"));
    t.send_keys("C-t");
    ASSERT_TRUE(t.wait_for("☺MSGID: 2:250/9 5678abcd"));
    t.send_keys("C-t");
    ASSERT_TRUE(t.wait_gone("☺MSGID:"));

    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #4 of 6"));
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #5 of 6"));
    EXPECT_TRUE(t.wait_for("Packed text begins here."));
    EXPECT_TRUE(t.wait_for("The same line again, so that the text packs well."));

    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("Enter decryption key:"));
    t.send_literal("secret");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("The secret plan is on."));
    EXPECT_TRUE(t.wait_for("| #6 of 6"));

    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    EXPECT_EQ(area2_pointer(dir), 2) << "nothing written while the program runs";
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));
    EXPECT_EQ(area2_pointer(dir), 6) << "the highest message read";
    EXPECT_EQ(dir.read("LASTREAD.BB2").size(), 1024u);
    EXPECT_TRUE(t.wait_for("MODES icanon echo"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

TEST(MenuE2eExit, DQuitsWithoutSaving)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), 80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #3 of 6"));
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #4 of 6"));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("d");
    ASSERT_TRUE(t.wait_for("EXITED 0"));
    EXPECT_EQ(area2_pointer(dir), 2);
    EXPECT_TRUE(t.wait_for("MODES icanon echo"));
}

TEST(MenuE2eExit, SigtermWhileReadingSavesAndRestoresTheTerminal)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), 80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #3 of 6"));
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #4 of 6"));
    const int pid = std::atoi(dir.read("penmark.pid").c_str());
    ASSERT_GT(pid, 1);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(t.wait_for("EXITED 0"));
    // Moving on from message 3 raised the pointer to 3; the message now on the screen
    // counts once it is left.
    EXPECT_EQ(area2_pointer(dir), 3);
    EXPECT_TRUE(t.wait_for("MODES icanon echo"));
    EXPECT_EQ(t.capture_text().find(" Main Menu "), std::string::npos) << "the program's screen is gone";
}

}  // namespace
