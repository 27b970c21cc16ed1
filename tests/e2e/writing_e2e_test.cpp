// penmark in a real terminal (tmux), where writing used to lose text or mail: keys of the
// pre-save menu that are no choice (and the help opened over it) leave the message there;
// ESC that closes help in the main menu and the reader goes no further; two sessions
// started in one directory each save their own text; and a received echomail message
// forwarded into another echo goes out with the next DOMAIL 4 export.
#include "support/board.h"
#include "support/packet_builder.h"
#include "support/penmark_board.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

struct Size {
    int cols, rows;
};

class WritingE2e : public ::testing::TestWithParam<Size> {};

// One echo area of two messages; EDITOR appends a line naming the session ($WHO).
void make_board(const TempDir& dir)
{
    dir.write("PENMARK.CFG", "ALIAS Test Sysop\r\nUSERNUMBER 1\r\nADDRESS 2:250/1.0@fidonet\r\nSTART 1\r\n"
                             "NONODELIST\r\nORIGIN The E2E Board\r\nEDITOR " +
                                 dir.file("ed.sh") + "\r\n");
    dir.write("MSGAREAS.BB2", "TESTECHO,0,7,0,0,0,1,0,0,0,999,999,0,0,16,2:250/1.0,1,Test echo,,,Test Sysop\r\n");
    board_write_area(dir, 1, board_messages(2));
    dir.write("ed.sh", "#!/bin/sh\necho \"Text of $WHO.\" >> \"$1\"\n");
    std::filesystem::copy_file(PM_SOURCE_DIR "/data/penmark.hlp", dir.file("penmark.hlp"));
}

// The stored text of message msg of area 1, up to its NUL.
std::string stored(const TempDir& dir, uint16_t msg)
{
    const MsgHeader h = board_read_header(dir, 1, msg);
    const std::string t = dir.read("KTEXT.001").substr(h.text_offset, h.text_length);
    return t.substr(0, t.find('\0'));
}

TEST_P(WritingE2e, EscThatClosesHelpStaysInTheMainMenuAndTheReader)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    write_penmark_run(dir, "chmod +x ed.sh\n");
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();

    // Help is asked for once the program has run a while (help at start-up is another
    // matter): in the reader, on its second message.
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 2 in Area #1")) << t.capture_text();
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #2 of 2 in Area #1")) << t.capture_text();
    t.send_keys("F1");
    ASSERT_TRUE(t.wait_for("next and previous message")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    // Still in the reader: the next key goes back to the first message.
    t.send_keys("Left");
    ASSERT_TRUE(t.wait_for("| #1 of 2 in Area #1")) << t.capture_text();
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();

    t.send_keys("F1");
    ASSERT_TRUE(t.wait_for("The main menu: pick what to do")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    // Had the ESC gone on, the program would have ended and the R would reach nothing.
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for(" of 2 in Area #1")) << t.capture_text();
    EXPECT_FALSE(t.ended());
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("EXITED 0"));
}

TEST_P(WritingE2e, KeysThatAreNoChoiceKeepTheMessageInThePresaveMenu)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    write_penmark_run(dir, "chmod +x ed.sh\nexport WHO='the sysop'\n");
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("w");
    ASSERT_TRUE(t.wait_for(" Message Header Editor ")) << t.capture_text();
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Pre-save ")) << t.capture_text();

    // Each used to throw the message away without a question.
    t.send_keys("F10 Home End PageUp PageDown");
    // Help over the menu: Home closes it and goes on to the menu, ESC only closes it.
    t.send_keys("F1");
    ASSERT_TRUE(t.wait_for(" DON'T PANIC! ")) << t.capture_text();
    t.send_keys("Home");
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    t.send_keys("F1");
    ASSERT_TRUE(t.wait_for(" DON'T PANIC! ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for(" Pre-save ")) << t.capture_text();
    t.send_keys("s");
    ASSERT_TRUE(t.wait_gone(" Pre-save ")) << t.capture_text();
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    EXPECT_NE(stored(dir, 3).find("\rText of the sysop.\r"), std::string::npos) << stored(dir, 3);
    EXPECT_FALSE(std::filesystem::exists(dir.file("MSGTMP")));
}

TEST_P(WritingE2e, TwoSessionsInOneDirectoryEachSaveTheirOwnText)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    // Both sessions start in the board's directory, as an installation starts them.
    write_penmark_run(dir, "chmod +x ed.sh\nexport WHO=A\n");
    std::filesystem::rename(dir.file("run.sh"), dir.file("run_a.sh"));
    write_penmark_run(dir, "export WHO=B\n");
    TmuxSession a("sh " + dir.file("run_a.sh"), size.cols, size.rows);
    ASSERT_TRUE(a.wait_for(" Main Menu ")) << a.capture_text();
    TmuxSession b("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(b.wait_for(" Main Menu ")) << b.capture_text();

    // A has its text written and waits in the pre-save menu while B writes and saves.
    a.send_keys("w");
    ASSERT_TRUE(a.wait_for(" Message Header Editor ")) << a.capture_text();
    a.send_keys("F10");
    ASSERT_TRUE(a.wait_for(" Pre-save ")) << a.capture_text();
    b.send_keys("w");
    ASSERT_TRUE(b.wait_for(" Message Header Editor ")) << b.capture_text();
    b.send_keys("F10");
    ASSERT_TRUE(b.wait_for(" Pre-save ")) << b.capture_text();
    b.send_keys("s");
    ASSERT_TRUE(b.wait_gone(" Pre-save ")) << b.capture_text();
    ASSERT_TRUE(b.wait_for(" Main Menu ")) << b.capture_text();
    a.send_keys("s");
    ASSERT_TRUE(a.wait_gone(" Pre-save ")) << a.capture_text();
    ASSERT_TRUE(a.wait_for(" Main Menu ")) << a.capture_text();
    EXPECT_EQ(a.capture_text().find("not saved"), std::string::npos) << a.capture_text();
    a.send_keys("Escape");
    b.send_keys("Escape");
    ASSERT_TRUE(a.wait_for("EXITED 0"));
    ASSERT_TRUE(b.wait_for("EXITED 0"));

    const std::string first = stored(dir, 3), second = stored(dir, 4);
    EXPECT_NE(first.find("\rText of B.\r"), std::string::npos) << first;
    EXPECT_EQ(first.find("Text of A."), std::string::npos) << first;
    EXPECT_NE(second.find("\rText of A.\r"), std::string::npos) << second;
    EXPECT_EQ(second.find("Text of B."), std::string::npos) << second;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("PENMTMP.2"))) << "the second session's own place";
}

// The board of a mailer: echomail comes in for TEST.ECHO and is forwarded to OTHER.ECHO.
void make_mail_board(const TempDir& dir)
{
    for (const char* sub : {"in", "out"})
        std::filesystem::create_directory(dir.file(sub));
    dir.write("PENMARK.CFG", "ALIAS Sysop Person\r\nUSERNUMBER 1\r\nADDRESS 2:250/1.0@fidonet\r\nSTART 2\r\n"
                             "NONODELIST\r\nNETBOARD 1\r\nINBOUND " + dir.file("in") + "\r\nOUTBOUND " +
                             dir.file("out") + "/\r\n");
    dir.write("MSGAREAS.BB2", "NETMAIL,0,7,0,0,0,1,0,0,0,999,999,0,0,36,2:250/1.0,1,Netmail,,,Sysop Person\r\n"
                              "TEST.ECHO,0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0,2,Test echo,,,Sysop Person\r\n"
                              "OTHER.ECHO,0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0,3,Other echo,,,Sysop Person\r\n");
    TestPacked echo;
    echo.to = "All";
    echo.subject = "Worth passing on";
    echo.text = "AREA:TEST.ECHO\r\x01MSGID: 2:250/2 1234abcd\rNews from far away.\r--- Their reader\r"
                " * Origin: Far away (2:250/2)\rSEEN-BY: 250/1 2\r";
    dir.write("in/00000001.PKT", test_packet({echo}));
    std::filesystem::last_write_time(dir.file("in/00000001.PKT"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    write_penmark_run(dir, "unset COMSPEC\n");
}

ProgramRun unattended(const TempDir& dir, int mode)
{
    dir.write("UNATTENDED.CFG", dir.read("PENMARK.CFG") + "DOMAIL " + std::to_string(mode) + "\r\n");
    return run_program(PM_BIN_DIR "/penmark", {"UNATTENDED.CFG"}, dir.path(),
                       {{"PENMCFG", ""}, {"PENMAPP", ""}, {"KPATH", ""}, {"COMSPEC", ""}});
}

TEST_P(WritingE2e, AForwardedReceivedMessageGoesOutWithTheNextExport)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_mail_board(dir);
    ProgramRun run = unattended(dir, 2);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_NE(run.out.find("Total msgs imported: 1"), std::string::npos) << run.out;

    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("News from far away.")) << t.capture_text();
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Move/Forward/CC Message ")) << t.capture_text();
    t.send_keys("F10");  // to area 3, the one after; into echomail it is always forwarded
    ASSERT_TRUE(t.wait_for(" Message Header Editor ")) << t.capture_text();
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_gone(" Message Header Editor ")) << t.capture_text();
    ASSERT_TRUE(t.wait_for("News from far away.")) << t.capture_text();
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    run = unattended(dir, 4);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Exported 1 msgs from area #3 OTHER.ECHO."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Total msgs exported: 1"), std::string::npos) << run.out;
    std::string packets;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("out")))
        if (entry.path().extension() == ".OUT")
            packets += dir.read("out/" + entry.path().filename().string());
    EXPECT_NE(packets.find("AREA: OTHER.ECHO\r"), std::string::npos);
    EXPECT_NE(packets.find(" ** Forwarded on "), std::string::npos);
    EXPECT_NE(packets.find("News from far away."), std::string::npos);
    EXPECT_EQ(packets.find("AREA: TEST.ECHO"), std::string::npos) << "what came in does not go out again";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WritingE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
