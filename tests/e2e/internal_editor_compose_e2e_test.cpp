// penmark in a real terminal (tmux) without an EDITOR of the user's: W in the reader writes
// a new echo message with the internal editor (typed text wrapping at the window's edge, a
// block of lines moved, F2 to save), and the stored text read back from KTEXT holds each
// paragraph as one line, the moved block in its new place, the tear and origin lines.
#include "base/msg_header.h"
#include "support/board.h"
#include "support/penmark_board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

class InternalEditorCompose : public ::testing::TestWithParam<Size> {};

TEST_P(InternalEditorCompose, NewMessageWrittenInTheInternalEditorIsStored)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    // The ORIGIN setting supplies the origin line expected at the end of the stored text. EDITOR
    // is unset in the start script, so the tester's own editor is not used.
    penmark_board_write(dir, {.areas = {{"TESTECHO", 2072, "Test echo"}},
                              .settings = "ORIGIN The E2E Board\r\n",
                              .run_setup = "unset EDITOR\n"});
    // The area starts with one message, so the one written here becomes number 2.
    board_write_area(dir, 1, board_messages(1));
    const Size size = GetParam();
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 1 in Area #1")) << t.capture_text();
    t.send_keys("w");
    ASSERT_TRUE(t.wait_for(" Message Header Editor ")) << t.capture_text();
    t.send_keys("F10");
    // MSGTMP appears once the editor is up; keys sent earlier could still go to the header form.
    ASSERT_TRUE(t.wait_for("MSGTMP")) << t.capture_text();

    std::string paragraph;
    // Words are added until the text is at least 20 characters wider than the terminal, so it has
    // to wrap. At 80 columns the loop stops after word16 with 103 characters, and at 132 after
    // word23 with 152.
    for (int i = 1; paragraph.size() < static_cast<size_t>(size.cols) + 20; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    paragraph += "end.";
    t.send_literal("First line");
    t.send_keys("Enter");
    t.send_literal("Second line");
    // The first Enter ends the line and the second leaves an empty one, which is stored as two
    // carriage returns in a row.
    t.send_keys("Enter Enter");
    t.send_literal(paragraph);
    // The word "end." is typed last, so once it shows the editor has taken the whole paragraph.
    ASSERT_TRUE(t.wait_for("end.")) << t.capture_text();
    // F5 and F6 mark the first line as the block. Two steps down put the cursor on the empty line,
    // and F7 moves the block there, so the order becomes Second line, First line, empty line,
    // paragraph.
    t.send_keys("C-Home F5 F6 Down Down F7");
    t.send_keys("F2");
    ASSERT_TRUE(t.wait_for(" Pre-save")) << t.capture_text();
    t.send_keys("s");
    ASSERT_TRUE(t.wait_for("| #2 of 2 in Area #1")) << t.capture_text();
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    const MsgHeader h = board_read_header(dir, 1, 2);
    EXPECT_STREQ(h.from.data(), "Test Sysop");
    // KTEXT.001 also holds the text of message 1, so the offset is needed to find this one. The
    // last two counted bytes are left out, and what remains ends with the carriage return after
    // the origin line.
    const std::string text = dir.read("KTEXT.001").substr(h.text_offset, h.text_length - 2u);
    EXPECT_TRUE(text.starts_with("\x01MSGID: 2:250/1@fidonet ")) << text;
    // The paragraph must be found unbroken: a carriage return stored where the window wrapped it
    // would make the search fail.
    EXPECT_NE(text.find("\rSecond line\rFirst line\r\r" + paragraph + "\r"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("--- KPen-Linux 1.20\r * Origin: The E2E Board (2:250/1)\r")) << text;
}

TEST_P(InternalEditorCompose, TheRowsAboveTheEditorShowTheHeaderBeingWritten)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    penmark_board_write(dir, {.areas = {{"TESTECHO", 2072, "Test echo"}},
                              .settings = "ORIGIN The E2E Board\r\n",
                              .run_setup = "unset EDITOR\n"});
    board_write_area(dir, 1, board_messages(1));  // "Subject 1" from Joe Sender
    const Size size = GetParam();
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("Joe Sender")) << t.capture_text();
    t.send_keys("w");
    ASSERT_TRUE(t.wait_for(" Message Header Editor ")) << t.capture_text();
    // Down moves from the sender to the recipient, and C-y empties the field before the new name
    // is typed. The subject is replaced in the same way.
    t.send_keys("Down C-y");
    t.send_literal("Jane Reader");
    t.send_keys("Down C-y");
    t.send_literal("A fresh topic");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Zorovuzu Editor ")) << t.capture_text();
    // The capture below takes the screen as it is and does not wait, so both marks of a finished
    // editor screen are awaited first.
    ASSERT_TRUE(t.wait_for("MSGTMP")) << t.capture_text();
    const std::vector<std::string> screen = t.capture();
    ASSERT_GT(screen.size(), 5u);
    EXPECT_NE(screen[0].find("Fm: Test Sysop"), std::string::npos) << screen[0];
    EXPECT_NE(screen[0].find("To: Jane Reader"), std::string::npos) << screen[0];
    EXPECT_NE(screen[1].find("Subj:  A fresh topic"), std::string::npos) << screen[1];
    // The old sender and subject are looked for on the whole screen, so a leftover of the message
    // shown before is caught in any row.
    EXPECT_EQ(t.capture_text().find("Joe Sender"), std::string::npos) << t.capture_text();
    EXPECT_EQ(t.capture_text().find("Subject 1"), std::string::npos);

    // Given up: the reader shows the message it had.
    t.send_keys("C-a");
    ASSERT_TRUE(t.wait_for("Joe Sender")) << t.capture_text();
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));
    // KDATA.001 has one record of fixed size for each message, so a single record means that only
    // the original message is there.
    EXPECT_EQ(dir.read("KDATA.001").size(), msg_header_size) << "nothing was stored";
}

INSTANTIATE_TEST_SUITE_P(Sizes, InternalEditorCompose, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
