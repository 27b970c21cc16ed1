// penmark in a real terminal (tmux): M tosses the inbound in the background and its report
// takes the Enter that closes it (the menu behind it gets none), X scans the new mail out
// on the teletype with its summary, and the program ends normally.
#include "support/mail_base.h"
#include "support/packet_builder.h"
#include "support/penmark_board.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include "base/msg_header.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Tosses one inbound netmail and scans one echo message out, first by keys in a terminal of two
// sizes and then in unattended runs without a terminal. Each test builds its own board with
// make_board, so the counts of one message in and one out hold for both. The unattended runs
// follow one another on the same board: a good run, a damaged packet, then missing directories,
// and each step relies on what the one before left.
struct Size {
    int cols, rows;
};

void make_board(const TempDir& dir)
{
    for (const char* sub : {"in", "out"})
        std::filesystem::create_directory(dir.file(sub));
    penmark_board_write(dir, {.areas = {{"NETMAIL", 36, "Netmail"}, {"TEST.ECHO", 16, "Test echo", "0:0/0.0"}},
                              .settings = "NETBOARD 1\r\nINBOUND " + dir.file("in") + "\r\nOUTBOUND " +
                                          dir.file("out") + "/\r\n",
                              .start = 2,
                              .user = "Sysop Person",
                              .run_setup = "unset COMSPEC\n"});
    TestPacked net;
    net.text = "A netmail that came in.\r";
    dir.write("in/00000001.PKT", test_packet({net}));
    std::filesystem::last_write_time(dir.file("in/00000001.PKT"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    LocalMail echo;
    echo.attr2 = attr2_echo;
    echo.to = "All";
    echo.text = "Going out.\r * Origin: here (2:250/1)\r";
    write_local_mail(dir.path(), 2, {echo});
}

class MailE2e : public ::testing::TestWithParam<Size> {};

TEST_P(MailE2e, MTossesAndXScansOut)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));

    t.send_keys("m");
    ASSERT_TRUE(t.wait_for(" Mail Import Report ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("Imported 1 msgs to area #1 \"NETMAIL\""));
    EXPECT_TRUE(t.wait_for("Total msgs imported: 1"));
    EXPECT_TRUE(t.wait_for("[Enter] to continue:"));
    // A packet that was tossed completely is removed from the inbound directory; compare the
    // damaged one below, which is kept under another extension.
    EXPECT_FALSE(std::filesystem::exists(dir.file("in/00000001.PKT")));
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_gone(" Mail Import Report ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for(" Main Menu "));

    // Had the Enter reached the menu, its first line's dialog would now take the X.
    t.send_keys("x");
    ASSERT_TRUE(t.wait_for("Exporting mail...")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("Scanning area TEST.ECHO..."));
    EXPECT_TRUE(t.wait_for("Exported 1 msgs from area #2 TEST.ECHO."));
    EXPECT_TRUE(t.wait_for("Total msgs exported: 1")) << t.capture_text();
    // The name is in hexadecimal, net and then node: 00fa is 250 and 0002 is 2.
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/00fa0002.OUT")));
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("EXITED 0"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MailE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace

namespace {

// penmark as cron or a mailer's event starts it: no terminal, an unattended DOMAIL mode.
ProgramRun unattended(const TempDir& dir, int mode)
{
    // The mode is added to a fresh copy of PENMARK.CFG each time, so calls with 6, 2 and 4 never
    // pile up several DOMAIL lines in one file.
    std::string cfg = dir.read("PENMARK.CFG");
    cfg += "DOMAIL " + std::to_string(mode) + "\r\n";
    dir.write("UNATTENDED.CFG", cfg);
    return run_program(PM_BIN_DIR "/penmark", {"UNATTENDED.CFG"}, dir.path(),
                       {{"PENMCFG", ""}, {"PENMAPP", ""}, {"KPATH", ""}, {"COMSPEC", ""}});
}

}  // namespace

TEST(MailUnattended, TheExitStatusSaysWhetherTheRunWorked)
{
    TempDir dir;
    make_board(dir);
    // Mode 6 does the work of 2 and 4 in one run: it reports imported and exported totals, while
    // below 2 complains of the inbound directory and 4 of the outbound one.
    ProgramRun run = unattended(dir, 6);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Total msgs imported: 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Total msgs exported: 1"), std::string::npos) << run.out;

    // A damaged packet is kept and the run says so.
    std::string cut = test_packet({TestPacked()});
    // Six bytes off the end make the packet stop short of its proper end.
    cut.resize(cut.size() - 6);
    dir.write("in/00000002.PKT", cut);
    std::filesystem::last_write_time(dir.file("in/00000002.PKT"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    run = unattended(dir, 2);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("packet 00000002.PKT is damaged; kept as .BKT"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("in/00000002.BKT")));

    // Directories that are not there.
    std::filesystem::remove_all(dir.file("in"));
    // Both directories go before either run, so each mode has to name the one it needs itself.
    std::filesystem::remove_all(dir.file("out"));
    run = unattended(dir, 2);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the inbound directory"), std::string::npos) << run.err;
    run = unattended(dir, 4);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the outbound directory"), std::string::npos) << run.err;
}
