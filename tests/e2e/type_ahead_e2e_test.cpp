// Keys typed ahead in a real terminal (tmux): whatever is typed while the reader prepares
// and draws a long ANSI message arrives, in its order, as on a slow link or a paste.
#include "support/board.h"
#include "support/penmark_board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

class TypeAheadE2e : public ::testing::TestWithParam<Size> {};

// An animation of 60 frames over the text rows, close to the longest text a message holds.
std::string long_animation()
{
    std::string text;
    for (int frame = 0; frame < 60; ++frame) {
        text += "\x1b[7;1H";
        for (int line = 0; line < 16; ++line) {
            char row[96];
            std::snprintf(row, sizeof row, "\x1b[1;3%dmFrame %02d line %02d: the picture moves on and on.\x1b[0m\r\n",
                          1 + (frame + line) % 7, frame, line);
            text += row;
        }
    }
    return text;
}

TEST_P(TypeAheadE2e, KeysTypedWhileTheReaderDrawsALongAnsiMessageAllArrive)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    penmark_board_write(dir, {.areas = {{"ANSIART", 10, "Pictures"}}});
    std::vector<BoardMessage> messages = board_messages(3);
    messages[0].text = long_animation();
    messages[1].text = "\x1b[1;33mThe second picture\x1b[0m\r\n";
    messages[2].text = "\x1b[1;32mThe third picture\x1b[0m\r\n";
    board_write_area(dir, 1, messages);
    std::filesystem::copy_file(PM_SOURCE_DIR "/data/penmark.hlp", dir.file("penmark.hlp"));
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();

    // Typed in one go: into the reader, to the last message, help. The last two wait while
    // the first message is prepared and its animation goes out.
    t.send_keys("r C-End F1");
    ASSERT_TRUE(t.wait_for(" DON'T PANIC! ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("next and previous message")) << t.capture_text();
    // The reader's help has several pages and covers the screen: ESC ends it.
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("| #3 of 3 in Area #1")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("The third picture")) << t.capture_text();

    // Typed while the animation is on the screen: back to it, then on to the next message
    // and help there.
    t.send_keys("C-Home");
    ASSERT_TRUE(t.wait_for("Frame ")) << t.capture_text();
    t.send_keys("Right F1");
    ASSERT_TRUE(t.wait_for(" DON'T PANIC! ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("| #2 of 3 in Area #1")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("The second picture")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0")) << t.capture_text();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TypeAheadE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
