// The stock dialogs in a real terminal (tmux): the shell escape hands the terminal over and
// takes it back intact, the clock runs while the program waits and stops while the shell
// runs, and the dialogs answer keys and mouse presses.
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string driver = std::string(PM_BIN_DIR) + "/e2e_dialogs_demo";

struct Size {
    int cols, rows;
};

// The driver in a directory of its own, with a help file and /bin/sh as the shell.
std::string command(const TempDir& dir)
{
    const std::string help = dir.write("penmark.hlp", "<demohelp\r\nThis is the help of the demo.\r\n"
                                                      "Second line.\r\n<end>\r\n");
    return "sh -c 'cd " + dir.path() + " && exec env -u COMSPEC SHELL=/bin/sh " + driver + " " + help + "'";
}

// The time in the clock's cells (columns cols - 9 .. cols - 2 of the last row), or "".
std::string clock_text(TmuxSession& t, const Size& size)
{
    const std::vector<std::string> lines = t.capture();
    if (lines.size() < static_cast<size_t>(size.rows))
        return "";
    // The row is UTF-8, so the time is looked for as "dd:dd:dd" followed by one glyph
    // (the backdrop's last cell) at the end of the row.
    const std::string& last = lines[size.rows - 1];
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t at = last.size() >= 8 ? last.size() - 8 : 0; at + 8 <= last.size() && at + 12 >= last.size(); --at) {
        const std::string t = last.substr(at, 8);
        if (digit(t[0]) && digit(t[1]) && t[2] == ':' && digit(t[3]) && digit(t[4]) && t[5] == ':' && digit(t[6]) &&
            digit(t[7]))
            return t;
        if (at == 0)
            break;
    }
    return "";
}

bool wait_clock_change(TmuxSession& t, const Size& size, const std::string& from)
{
    return wait_until([&] {
        const std::string now = clock_text(t, size);
        return !now.empty() && now != from;
    });
}

std::vector<std::string> without_last(std::vector<std::string> lines)
{
    if (!lines.empty())
        lines.pop_back();
    return lines;
}

class DialogsE2e : public ::testing::TestWithParam<Size> {};

TEST_P(DialogsE2e, ShellEscapeHandsTheTerminalOverAndBack)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    TmuxSession t(command(dir), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for("DIALOGS READY"));
    ASSERT_TRUE(t.wait_for(" Screen " + std::to_string(size.cols) + "x" + std::to_string(size.rows)));
    // The clock runs while the program waits for a key.
    ASSERT_TRUE(wait_clock_change(t, size, "")) << t.capture_text();
    const std::string first = clock_text(t, size);
    ASSERT_TRUE(wait_clock_change(t, size, first)) << t.capture_text();
    const std::vector<std::string> before = without_last(t.capture());

    t.send_keys("M-j");
    ASSERT_TRUE(t.wait_for("Type exit to return...")) << t.capture_text();
    EXPECT_TRUE(t.wait_gone("DIALOGS READY"));
    t.send_literal("echo hi-$((6*7))");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("hi-42"));
    // The clock stays away from the terminal while the shell has it, also over the seconds
    // the shell sleeps.
    t.send_literal("sleep 2; echo slept-$((1+1))");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("slept-2"));
    EXPECT_EQ(clock_text(t, size), "") << t.capture_text();
    t.send_literal("exit");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("DIALOGS READY"));
    ASSERT_TRUE(t.wait_gone("hi-42"));
    EXPECT_EQ(without_last(t.capture()), before);
    const std::string after = clock_text(t, size);
    EXPECT_TRUE(wait_clock_change(t, size, after)) << t.capture_text();

    t.send_keys("q");
    EXPECT_TRUE(t.wait_ended());
}

TEST_P(DialogsE2e, DialogsAnswerKeysAndTheMouse)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    TmuxSession t(command(dir), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for("DIALOGS READY"));

    // A form: Ctrl-Y empties the name, typing, Tab, a check box ticked with the space bar.
    t.send_keys("f");
    ASSERT_TRUE(t.wait_for("Private"));
    t.send_keys("C-y B o b Tab 4 2 Tab Space F10");
    EXPECT_TRUE(t.wait_for("RESULT FORM 196 [Bob] [42] on")) << t.capture_text();
    // A refused number holds the field; ESC leaves the form.
    t.send_keys("f");
    ASSERT_TRUE(t.wait_for("Private"));
    t.send_keys("Tab 0 Tab");
    EXPECT_TRUE(t.wait_for(" 1-255! ")) << t.capture_text();
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("RESULT FORM 27 [Sysop] [0] off")) << t.capture_text();
    // A press on the check box (SGR mouse report, 1-based column 14, row 11) ticks it.
    t.send_keys("f");
    ASSERT_TRUE(t.wait_for("Private"));
    t.send_literal("\033[<0;14;11M");
    t.send_literal("\033[<0;14;11m");
    EXPECT_TRUE(t.wait_for("(•)Private")) << t.capture_text();
    t.send_keys("F10");
    EXPECT_TRUE(t.wait_for("RESULT FORM 196 [Sysop] [1] on")) << t.capture_text();

    t.send_keys("y");
    ASSERT_TRUE(t.wait_for(" Yes or No "));
    t.send_keys("q n");
    EXPECT_TRUE(t.wait_for("RESULT YESNO 78"));

    t.send_keys("l");
    ASSERT_TRUE(t.wait_for("Answer or Die"));
    EXPECT_TRUE(t.wait_for("start"));
    t.send_keys("End e d Enter");
    EXPECT_TRUE(t.wait_for("RESULT LINE [started]"));
    t.send_keys("p");
    ASSERT_TRUE(t.wait_for("Answer or Die"));
    EXPECT_TRUE(t.wait_for("*****  "));
    EXPECT_EQ(t.capture_text().find("start "), std::string::npos);
    t.send_keys("Enter");
    EXPECT_TRUE(t.wait_for("RESULT LINE [start]"));

    // The menu sits in the bottom-right corner.
    t.send_keys("m");
    ASSERT_TRUE(t.wait_for(" 2 Background threads still running "));
    const std::vector<std::string> lines = t.capture();
    const std::string& bottom = lines[size.rows - 1];
    // (the clock's eight cells lie over the frame's bottom edge, as over any window)
    EXPECT_EQ(bottom.substr(bottom.size() - 3), "╝") << bottom;
    t.send_keys("w");
    EXPECT_TRUE(t.wait_for("RESULT MENU 87"));

    // The menu bar: a hot key, the cursor keys, and a press on a title.
    t.send_keys("b");
    ASSERT_TRUE(t.wait_for("Penmark menu"));
    t.send_keys("i Down Down Enter");
    EXPECT_TRUE(t.wait_for("RESULT BAR 300"));
    t.send_keys("b");
    ASSERT_TRUE(t.wait_for("Penmark menu"));
    t.send_literal("\033[<0;16;2M");
    EXPECT_TRUE(t.wait_for("List of areas")) << t.capture_text();
    t.send_keys("Enter");
    EXPECT_TRUE(t.wait_for("RESULT BAR 108"));

    // Help for the topic of the screen; the key that ends it goes on to the program.
    t.send_keys("F1");
    ASSERT_TRUE(t.wait_for("DON'T PANIC!"));
    EXPECT_TRUE(t.wait_for("This is the help of the demo."));
    EXPECT_TRUE(t.wait_for(" << Continue >>"));
    t.send_keys("x");
    EXPECT_TRUE(t.wait_for("RESULT KEY 120"));
    EXPECT_TRUE(t.wait_gone("DON'T PANIC!"));

    // The code page switches the glyphs on the screen: 0x9B is ¢ in 437, ø in 850.
    EXPECT_TRUE(t.wait_for("glyph ¢"));
    t.send_keys("c");
    ASSERT_TRUE(t.wait_for(" Select codepage "));
    t.send_keys("m");
    EXPECT_TRUE(t.wait_for("glyph ø")) << t.capture_text();

    // The snapshot: its notices, then the file in the current directory.
    t.send_keys("C-^");
    EXPECT_TRUE(t.wait_for("Saving screen snapshot"));
    EXPECT_TRUE(t.wait_for("Complete"));
    EXPECT_TRUE(t.wait_gone("Complete"));
    std::ifstream shot(dir.file("PENMSCRN.DMP"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(shot)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" DIALOGS READY "), std::string::npos);
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    t.send_keys("q");
    EXPECT_TRUE(t.wait_ended());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogsE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

} // namespace
