// ulmake in a terminal (tmux): what a sysop sees, the exit status and the index it leaves.
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Runs ulmake in dir in an 80 by 25 terminal and returns the screen once the exit status,
// written under the program's output, has appeared.
std::string ulmake_screen(const std::string& dir)
{
    TmuxSession tmux("sh -c 'cd \"" + dir + "\" && \"" PM_BIN_DIR "/ulmake\"; echo status=$?; sleep 60'", 80, 25);
    tmux.wait_for("status=");
    return tmux.capture_text();
}

TEST(UlmakeInATerminal, IndexesThenFindsTheIndexCurrent)
{
    TempDir dir;
    std::string list = " Demo user list\r\n";
    for (int i = 0; i < 1200; ++i)
        list += (i < 600 ? "Adams, Person " : "Baker, Person ") + std::to_string(i) + "   1:100/" + std::to_string(i) + "\r\n";
    dir.write("FIDOUSER.LST", list);

    {
        const std::string screen = ulmake_screen(dir.path());
        // The usage line is 86 characters long: the terminal wraps its last word.
        EXPECT_NE(screen.find("Usage: ULMAKE\n\nIndexes FIDOUSER.LST (to FIDOUSER.IDX) for use with "
                              "Korrin-OS/2 and Penmark for\nLinux.\nFIDOUSER.LST must be in the default directory."),
                  std::string::npos)
            << screen;
        // The count is rewritten in place: the last one stays on its line.
        EXPECT_NE(screen.find("Indexing FIDOUSER.LST...\n1000\nComplete.\nstatus=0"), std::string::npos) << screen;
    }
    const std::string index = dir.read("FIDOUSER.IDX");
    EXPECT_EQ(index.size(), 8u + 2 * 5);

    const std::string screen = ulmake_screen(dir.path());
    EXPECT_NE(screen.find("No need to reindex.\nstatus=0"), std::string::npos) << screen;
    EXPECT_EQ(dir.read("FIDOUSER.IDX"), index);
}

TEST(UlmakeInATerminal, NoListInTheDirectory)
{
    TempDir dir;
    const std::string screen = ulmake_screen(dir.path());
    EXPECT_NE(screen.find("Can't find FIDOUSER.LST\nstatus=1"), std::string::npos) << screen;
}

}  // namespace
