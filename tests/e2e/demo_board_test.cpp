// The demo board of `make demo`: made afresh each time, with an ANSI area and an area of
// caret codes that the reader shows in a real terminal (tmux).
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string mkdemo = PM_BIN_DIR "/mkdemo";

// Waits until the reader's command loop runs: the scroll indicator on row 3 says END.
bool wait_page_done(TmuxSession& t)
{
    return t.wait_row(2, " END ");
}

TEST(DemoBoard, MadeAfreshEachTimeAndNeverOverAnotherDirectory)
{
    TempDir dir;
    ASSERT_EQ(run_program(mkdemo, {dir.path()}, dir.path()).status, 0);
    const std::string config = dir.read("PENMARK.CFG");
    // What penmark leaves on a board it has run on.
    dir.write("LASTREAD.BB2", std::string(1026, '\x05'));
    dir.write("assholes.002", "Jan Stolz\r\n");
    dir.write("KDATA.007", "stray");
    ProgramRun again = run_program(mkdemo, {dir.path()}, dir.path());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("LASTREAD.BB2"), "");
    EXPECT_EQ(dir.read("assholes.002"), "");
    EXPECT_EQ(dir.read("KDATA.007"), "");
    EXPECT_EQ(dir.read("PENMARK.CFG"), config);
    // The mail directories, named in the configuration as M and X look for them.
    for (const char* mail : {"INBOUND", "OUTBOUND"}) {
        EXPECT_TRUE(std::filesystem::is_directory(dir.file(mail))) << mail;
        EXPECT_NE(config.find(std::string(mail) + " " + mail + "/\r\n"), std::string::npos) << config;
    }

    // The ANSI area (attributes ANSI and Public) and the caret-code area (MCI and Public).
    const std::string areas = dir.read("MSGAREAS.BB2");
    EXPECT_NE(areas.find("ANSI_ART,0,7,0,0,0,1,0,0,0,999,999,0,0,10,2:250/101.0,5,"), std::string::npos) << areas;
    EXPECT_NE(areas.find("BULLETIN,0,7,0,0,0,1,0,0,0,999,999,0,0,72,2:250/101.0,6,"), std::string::npos) << areas;
    EXPECT_EQ(dir.read("KDATA.005").size(), 3u * 190);
    EXPECT_EQ(dir.read("KDATA.006").size(), 2u * 190);

    TempDir other;
    other.write("notes.txt", "mine");
    ProgramRun refused = run_program(mkdemo, {other.path()}, other.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("not a demo board"), std::string::npos) << refused.err;
    EXPECT_EQ(other.read("notes.txt"), "mine");
    EXPECT_EQ(other.read("PENMARK.CFG"), "");
}

TEST(DemoBoard, ReaderShowsTheAnsiArtAndExpandsTheCaretCodes)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    ASSERT_EQ(run_program(mkdemo, {dir.path()}, dir.path()).status, 0);
    TmuxSession t("sh -c 'cd \"" + dir.path() + "\" && PENMCFG= PENMAPP= exec \"" PM_BIN_DIR "/penmark\" PENMARK.CFG'",
                  80, 25);
    ASSERT_TRUE(t.wait_for("[O]ther junk")) << t.capture_text();
    t.send_keys("Right Right Right");
    ASSERT_TRUE(t.wait_for("(#5/ANSI_ART)")) << t.capture_text();
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("Blinking and  reverse")) << t.capture_text();
    EXPECT_NE(t.capture_text().find("  red       bright red           on red"), std::string::npos) << t.capture_text();
    // The escapes of the text act: the red line is red on the terminal.
    EXPECT_NE(t.capture_escapes().find("\x1b[31m  red"), std::string::npos) << t.capture_escapes();

    ASSERT_TRUE(wait_page_done(t)) << t.capture_text();
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("A house at night")) << t.capture_text();
    EXPECT_NE(t.capture_text().find("  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄"), std::string::npos) << t.capture_text();

    ASSERT_TRUE(wait_page_done(t)) << t.capture_text();
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("[O]ther junk"));
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("(#6/BULLETIN)")) << t.capture_text();
    t.send_keys("r");
    // The line of ^S is typed slowly.
    ASSERT_TRUE(t.wait_for("This line is typed slowly.")) << t.capture_text();
    ASSERT_TRUE(wait_page_done(t)) << t.capture_text();
    const std::string screen = t.capture_text();
    EXPECT_NE(screen.find("Hello Sysop!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Your download allowance: unlimited."), std::string::npos) << screen;
    EXPECT_NE(screen.find("The board knows you as Sysop Demo; your last name is Demo."), std::string::npos) << screen;
    EXPECT_NE(screen.find("A typo mended on the spot: hello."), std::string::npos) << screen;
    EXPECT_EQ(screen.find("^U"), std::string::npos) << screen;
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("[O]ther junk"));
    t.send_keys("q");
    ASSERT_TRUE(t.wait_gone("[O]ther junk"));
}

}  // namespace
