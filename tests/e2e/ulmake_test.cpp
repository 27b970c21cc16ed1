// ulmake in a terminal (tmux): what a sysop sees, the exit status and the index it leaves.
#include "platform/clock.h"
#include "support/temp_dir.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

std::string shell_output(const std::string& command)
{
    std::string text;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return text;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        text.append(buf.data(), n);
    ::pclose(pipe);
    return text;
}

// Runs ulmake in dir on a tmux server of its own, 80 by 25; the pane stays with the exit
// status written under the program's output.
class UlmakeTerminal {
public:
    explicit UlmakeTerminal(const std::string& dir) : socket_("pmul" + std::to_string(::getpid()))
    {
        const std::string command = "cd '" + dir + "' && '" PM_BIN_DIR "/ulmake'; echo status=\\$?; sleep 60";
        std::system(("tmux -L " + socket_ + " -f /dev/null new-session -d -x 80 -y 25 \"" + command + "\"").c_str());
    }
    ~UlmakeTerminal() { std::system(("tmux -L " + socket_ + " kill-server 2>/dev/null").c_str()); }

    std::string screen_when_done()
    {
        std::string screen;
        for (int i = 0; i < 200 && screen.find("status=") == std::string::npos; ++i) {
            clock_sleep_ms(50);
            screen = shell_output("tmux -L " + socket_ + " capture-pane -p");
        }
        return screen;
    }

private:
    std::string socket_;
};

TEST(UlmakeInATerminal, IndexesThenFindsTheIndexCurrent)
{
    TempDir dir;
    std::string list = " Demo user list\r\n";
    for (int i = 0; i < 1200; ++i)
        list += (i < 600 ? "Adams, Person " : "Baker, Person ") + std::to_string(i) + "   1:100/" + std::to_string(i) + "\r\n";
    dir.write("FIDOUSER.LST", list);

    {
        UlmakeTerminal term(dir.path());
        const std::string screen = term.screen_when_done();
        // The usage line is 81 characters long: the terminal wraps its full stop.
        EXPECT_NE(screen.find("Usage: ULMAKE\n\nIndexes FIDOUSER.LST (to FIDOUSER.IDX) for use with "
                              "Korrin-OS/2 and Penmark OS/2\n.\nFIDOUSER.LST must be in the default directory."),
                  std::string::npos)
            << screen;
        // The count is rewritten in place: the last one stays on its line.
        EXPECT_NE(screen.find("Indexing FIDOUSER.LST...\n1000\nComplete.\nstatus=0"), std::string::npos) << screen;
    }
    const std::string index = dir.read("FIDOUSER.IDX");
    EXPECT_EQ(index.size(), 8u + 2 * 5);

    UlmakeTerminal again(dir.path());
    const std::string screen = again.screen_when_done();
    EXPECT_NE(screen.find("No need to reindex.\nstatus=0"), std::string::npos) << screen;
    EXPECT_EQ(dir.read("FIDOUSER.IDX"), index);
}

TEST(UlmakeInATerminal, NoListInTheDirectory)
{
    TempDir dir;
    UlmakeTerminal term(dir.path());
    const std::string screen = term.screen_when_done();
    EXPECT_NE(screen.find("Can't find FIDOUSER.LST\nstatus=1"), std::string::npos) << screen;
}

}  // namespace
