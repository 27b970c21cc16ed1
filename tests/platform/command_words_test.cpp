// Configured command lines split into words as a shell user expects, without a shell.
#include "platform/command_words.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, QuotingAsAShellUserExpects)
{
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"vi  -c 'set tw=72'\tMSGTMP", {"vi", "-c", "set tw=72", "MSGTMP"}},
        {"\"/opt/my editor/ed\" --wrap", {"/opt/my editor/ed", "--wrap"}},
        {"a\"b c\"'d \"e'f", {"ab cd \"ef"}},
        {"prog \"\" ''", {"prog", "", ""}},
        {"mail O'Brien now", {"mail", "O'Brien", "now"}},  // a lone quote is a character
        {"C:\\EDIT\\E.EXE x", {"C:\\EDIT\\E.EXE", "x"}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(command_words(c.line), c.words) << c.line;

    std::string many = "echo";
    for (int i = 1; i <= 40; ++i)
        many += " w" + std::to_string(i);
    const Words words = command_words(many);
    ASSERT_EQ(words.size(), 41u) << "no word is dropped";
    EXPECT_EQ(words.back(), "w40");
}

}  // namespace
