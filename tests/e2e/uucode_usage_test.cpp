// The usage boxes of b7e and b7d as a person sees them in a terminal (tmux).
#include "support/tmux_session.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string bin = PM_BIN_DIR;

std::string shell_output(const std::string& command)
{
    std::string text;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return text;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        text.append(buf.data(), n);
    ::pclose(pipe);
    return text;
}

// The screen, row by row, once text has appeared on it (the program runs in a terminal of
// columns by rows with the given locale).
std::vector<std::string> screen_with(const std::string& command, int columns, int rows, const std::string& lang,
                                     const std::string& text)
{
    TmuxSession tmux("sh -c '" + command + "; echo status=$?; sleep 30'", columns, rows, lang);
    tmux.wait_for(text);
    return tmux.capture();
}

const std::string block = "\xE2\x96\x88";

std::string blocks(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += block;
    return s;
}

struct Program {
    const char* name;
    const char* usage;
    int status;
};

const Program programs[] = {
    {"b7e", "Usage:   b7e [-n] inputfile [-]", 2},
    {"b7d", "Usage:   b7d [-n] [-d] [-s dir] [-t dir] inputfile", 1},
};

TEST(UucodeUsage, BoxOfFullBlocksInAUtf8Terminal)
{
    for (const Program& p : programs) {
        for (auto [columns, rows] : {std::pair{80, 25}, std::pair{132, 50}}) {
            std::vector<std::string> screen = screen_with(bin + "/" + p.name, columns, rows, "C.UTF-8", "status=");
            ASSERT_GE(screen.size(), 16u) << p.name;
            EXPECT_EQ(screen[0], blocks(62)) << p.name;
            std::size_t last = 1;
            while (last < screen.size() && screen[last] != blocks(62))
                ++last;
            ASSERT_LT(last, screen.size()) << p.name;
            EXPECT_EQ(last, 13u) << p.name;
            for (std::size_t i = 1; i < last; ++i) {
                const std::string& line = screen[i];
                // 62 columns: a block, 60 cells of text, a block.
                ASSERT_EQ(line.size(), 60 + 2 * block.size()) << p.name << ": " << line;
                EXPECT_EQ(line.substr(0, 3), block);
                EXPECT_EQ(line.substr(line.size() - 3), block);
            }
            EXPECT_EQ(screen[3], block + " " + p.usage + std::string(59 - std::string(p.usage).size(), ' ') + block);
            EXPECT_EQ(screen[last + 1], "status=" + std::to_string(p.status)) << p.name;
        }
    }
}

TEST(UucodeUsage, BoxTextInTheCLocale)
{
    // Byte 219 is the full block of code page 437; a UTF-8 terminal cannot show it.
    for (const Program& p : programs) {
        std::string raw = shell_output("env LANG=C LC_ALL=C " + bin + "/" + p.name + " 2>&1");
        EXPECT_EQ(raw.substr(0, 62), std::string(62, '\xDB')) << p.name;
        EXPECT_EQ(raw.find("\xE2\x96\x88"), std::string::npos) << p.name;

        std::vector<std::string> screen = screen_with(bin + "/" + p.name, 80, 25, "C", "status=");
        ASSERT_GE(screen.size(), 15u) << p.name;
        EXPECT_NE(screen[3].find(p.usage), std::string::npos) << p.name;
        EXPECT_EQ(screen[14], "status=" + std::to_string(p.status)) << p.name;
    }
}

}
