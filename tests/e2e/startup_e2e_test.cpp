// Start-up in a real terminal: a fatal configuration error leaves its message on the
// terminal after the screen is given back, and the exit status is the documented one.
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Starts penmark through a shell in an 80x25 tmux session and has the shell print the exit status
// below the program's output, so one capture shows both the message left behind and how the run
// ended. The sleep at the end keeps the session open long enough to be captured. This helper suits
// a run that ends without a key; where a box waits for one, the tests hold their own session, send
// Enter once the box shows, and only then wait for the status.
std::string screen_after(const TempDir& dir, const std::string& args)
{
    TmuxSession tmux("sh -c 'cd \"" + dir.path() + "\" && \"" PM_BIN_DIR "/penmark\" " + args +
                         "; echo status=$?; sleep 60'",
                     80, 25);
    EXPECT_TRUE(tmux.wait_for("status=")) << tmux.capture_text();
    return tmux.capture_text();
}

TEST(StartupInATerminal, FatalConsoleMessageStaysReadable)
{
    TempDir dir;
    // A user number without a name is enough to bring up the message that covers both.
    dir.write("PENMARK.CFG", "USERNUMBER 1\n");
    const std::string screen = screen_after(dir, "");
    EXPECT_NE(screen.find("Name and/or user # missing in config file!"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("status=1"), std::string::npos) << screen;
}

TEST(StartupInATerminal, MissingConfigurationShowsItsBoxAndEndsWithStatus3)
{
    TempDir dir;
    TmuxSession tmux("sh -c 'cd \"" + dir.path() + "\" && \"" PM_BIN_DIR "/penmark\" NOSUCH.CFG; echo status=$?; sleep 60'",
                     80, 25);
    ASSERT_TRUE(tmux.wait_for("Can't open ctl file")) << tmux.capture_text();
    tmux.send_keys("Enter");
    ASSERT_TRUE(tmux.wait_for("status=3")) << tmux.capture_text();
}

TEST(StartupInATerminal, EmptyDirectoryLeavesTheFileAndTheSearchPlacesOnTheTerminal)
{
    TempDir dir;
    // A copy of the program away from the build tree, which holds a help file beside it.
    TempDir elsewhere;
    ASSERT_EQ(std::system(("mkdir -p '" + elsewhere.file("bin") + "' && cp '" PM_BIN_DIR "/penmark' '" +
                           elsewhere.file("bin") + "/'").c_str()),
              0);
    TmuxSession tmux("sh -c 'cd \"" + dir.path() + "\" && env -u PENMCFG -u PENMAPP -u KPATH \"" +
                         elsewhere.file("bin/penmark") + "\"; echo status=$?; sleep 60'",
                     80, 25);
    ASSERT_TRUE(tmux.wait_for("Can't open ctl file")) << tmux.capture_text();
    tmux.send_keys("Enter");
    ASSERT_TRUE(tmux.wait_for("status=3")) << tmux.capture_text();
    // Every console line starts at column 1, in the order of start-up (the help loader's
    // first), the last one naming the file and where it was looked for.
    const std::vector<std::string> screen = tmux.capture();
    auto line_starting = [&](const std::string& text) {
        for (size_t row = 0; row < screen.size(); ++row)
            if (screen[row].rfind(text, 0) == 0)
                return static_cast<int>(row);
        return -1;
    };
    const int help = line_starting("Help file not found."), version = line_starting("Version KPen-Linux 1.20");
    EXPECT_GE(help, 0) << tmux.capture_text();
    EXPECT_GT(version, help) << tmux.capture_text();
    EXPECT_GT(line_starting("Can't open ctl file PENMARK.CFG: not in the current directory ("), version)
        << tmux.capture_text();
    EXPECT_NE(tmux.capture_text().find("on PATH or on KPATH"), std::string::npos) << tmux.capture_text();
    // The shell's line comes below them all: nothing of the screen is drawn after the
    // terminal was given back.
    EXPECT_NE(std::find(screen.begin(), screen.end(), "status=3"), screen.end()) << tmux.capture_text();
}

}  // namespace
