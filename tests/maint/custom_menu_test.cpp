// Custom menus: entries and titles from the menu files, chaining, the errors that start
// the next call over at menu 0, and the keys the reader gets back.
#include "core/globals.h"
#include "maint/custom_menu.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"

#include <gtest/gtest.h>

namespace {

struct CustomMenuTest : HeadlessTest {
    // Each test has a directory of its own, so its first call starts at menu 0.
    int menu() { return CustomMenu(1, 2, "ZUROZIR", dir.path()); }
    TempDir dir;
};

bool shows(const HeadlessScreen& s, const std::string& text)
{
    for (int row = 0; row < 25; ++row)
        if (s.text(row).find(text) != std::string::npos)
            return true;
    return false;
}

TEST_F(CustomMenuTest, ChainedMenus)
{
    dir.write("ZUROZIR.000", "Reader shortcuts\r\nA comment line\r\nNext message,205\r\n"
                             "Search, with new criteria,192\r\nMore...,1001\r\n");
    dir.write("ZUROZIR.001", "\r\nArea list,158\r\nNext area,46\r\n");
    bool titled = false, comment = false, comma_label = false;
    screen.then([&] {
        titled = shows(screen, " Reader shortcuts ");
        comment = shows(screen, "A comment line");
        comma_label = shows(screen, " Search, with new criteria ");
        screen.keys({key_down, key_enter});
    });
    EXPECT_EQ(menu(), 192) << "the code after the last comma";
    EXPECT_TRUE(titled);
    EXPECT_FALSE(comment) << "a line without a comma is no entry";
    EXPECT_TRUE(comma_label);

    // The highlight starts on the entry chosen last; 1001 opens menu 001 with its title.
    bool numbered = false;
    screen.then([&] { screen.keys({key_down, key_enter}); });
    screen.then([&] {
        numbered = shows(screen, " Custom #1 ");
        screen.keys({key_down, key_enter});
    });
    EXPECT_EQ(menu(), 46);
    EXPECT_TRUE(numbered);
    // The menu shown last stays for the next call.
    screen.then([&] {
        numbered = shows(screen, " Custom #1 ");
        screen.keys({key_esc});
    });
    EXPECT_EQ(menu(), 0);
    EXPECT_TRUE(numbered);
}

TEST_F(CustomMenuTest, BadFilesAreRefusedAndStartOverAtMenuZero)
{
    // The error box is left open.
    EXPECT_EQ(menu(), 0);
    EXPECT_EQ(screen.text(51, 23, 22), " No menu control file ");

    dir.write("ZUROZIR.000", "Only a title\r\n");
    EXPECT_EQ(menu(), 0);
    EXPECT_EQ(screen.text(51, 23, 27), " Invalid menu control file ");

    dir.write("ZUROZIR.000", "");
    EXPECT_EQ(menu(), 0);
    EXPECT_EQ(screen.text(50, 23, 29), " Bunged-up menu control file ");  // moved in to fit

    // Menu 001 is missing: the chain entry reports it, and the next call is menu 0 again.
    dir.write("ZUROZIR.000", "Top\r\nGone,1001\r\nStay,13\r\n");
    screen.keys({key_enter});
    EXPECT_EQ(menu(), 0);
    screen.keys({key_down, key_enter});
    EXPECT_EQ(menu(), 13);
}

TEST_F(CustomMenuTest, OnlyAsManyEntriesAsTheScreenHolds)
{
    std::string file = "Long\r\n";
    for (int i = 1; i <= 30; ++i)
        file += "Entry " + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    dir.write("ZUROZIR.000", file);
    bool last_shown = true, first_after_hidden = true;
    screen.then([&] {
        last_shown = shows(screen, " Entry 21 ");
        first_after_hidden = shows(screen, " Entry 22 ");
        screen.keys({key_up, key_enter});
    });
    EXPECT_EQ(menu(), 21);
    EXPECT_TRUE(last_shown);
    EXPECT_FALSE(first_after_hidden);
}

std::string& ran()
{
    static std::string command;
    return command;
}

TEST_F(CustomMenuTest, KeysOfTheGlobalServicesRunHere)
{
    // A user command entry runs through the shell runner of the screen (the command
    // runner, no shell); the reader gets nothing to carry out.
    dir.write("ZUROZIR.000", "Tools\r\nUser command 1,232\r\nReply,82\r\n");
    const std::string saved_path = msg_path;
    msg_path = dir.path() + "/";
    ui_state.user_commands[0] = "sysop-tool --report";
    ui_state.shell_runner = [](const std::string& command) { ran() = command; };
    screen.keys({key_enter});
    EXPECT_EQ(custom_menu_command(), 0);
    EXPECT_EQ(ran(), "sysop-tool --report");
    screen.keys({key_down, key_enter});
    EXPECT_EQ(custom_menu_command(), 82);
    msg_path = saved_path;
}

TEST(CustomMenuFile, NamesInTheMessagePath)
{
    EXPECT_EQ(custom_menu_file("/bbs/msg/", "ZUROZIR", 0), "/bbs/msg/ZUROZIR.000");
    EXPECT_EQ(custom_menu_file("/bbs/msg", "ZUROZIR", 12), "/bbs/msg/ZUROZIR.012");
    EXPECT_EQ(custom_menu_file("", "LONGERNAME", 1), "LONGERNA.001");
}

}  // namespace
