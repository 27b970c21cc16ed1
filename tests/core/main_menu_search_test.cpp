// What the main menu takes from the searches and the twit list: the scanner (S), the
// personal walk passing over twits, the selective scan of the global walks, and the lists
// each area brings along when it becomes current.
#include "base/current_header.h"
#include "core/config.h"
#include "core/globals.h"
#include "penmark/main_menu.h"
#include "reader/search.h"
#include "reader/selection.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"
#include "support/board.h"
#include "support/headless_screen.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

namespace {

// Runs the main menu, the global walk and area changes against a small board in a temporary
// directory, where area 1 starts with five messages and area 3 stays empty. A test first sets the
// files and read pointers, then queues steps on the headless screen, and only then calls the
// function that waits for keys. The steps run inside that call, so what they see must be stored in
// locals or in the asked list and checked after it returns.
class MenuSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board_reset(dir, 10);
        board_add_area(1, "NETMAIL", area_private | area_net);
        board_add_area(2, "OS2PROG", area_public | area_echo);
        board_add_area(3, "EMPTY", area_public);
        board_write_area(dir, 1, board_messages(5));
        menu_choice = 1;
    }
    void TearDown() override { board_reset(dir, 10); }

    void enter(uint16_t area)
    {
        area_change(area);
        main_menu_enter_area();
    }

    bool shows(const std::string& text) const
    {
        for (int r = 0; r < ui_state.rows; ++r)
            if (screen.text(r).find(text) != std::string::npos)
                return true;
        return false;
    }

    // Answers each question of a walk with a key, noting where it was asked.
    void answer(int key)
    {
        // The step runs after this method has returned, so the key is captured by value; a
        // reference to the parameter would dangle.
        screen.then([this, key] {
            asked.push_back(current_msg);
            screen.keys({key});
        });
    }

    TempDir dir;
    HeadlessScreen screen;
    std::vector<uint16_t> asked;
};

TEST_F(MenuSearchTest, AreaActivationLoadsTheListsOfTheArea)
{
    // The extension is the area number in three digits, and the underscore stands for a blank in
    // the name, so the entry is expected back as "Joe Sender".
    dir.write("assholes.002", "Joe_Sender F 0\r\n");
    dir.write("subtopic.002", "TECH S\r\n");
    enter(2);
    ASSERT_EQ(twit_list.size(), 1u);
    EXPECT_EQ(twit_list[0].text, "Joe Sender");
    ASSERT_EQ(subtopic_list.size(), 1u);
    enter(1);
    EXPECT_TRUE(twit_list.empty()) << "area 1 has no twit file";
    EXPECT_TRUE(subtopic_list.empty());
    // Area 2 is entered again to fill both lists; otherwise they would already be empty from area
    // 1 and the next checks would prove nothing.
    enter(2);
    area_change(7);  // no record: no lists either
    EXPECT_TRUE(twit_list.empty());
    EXPECT_TRUE(subtopic_list.empty());
}

TEST_F(MenuSearchTest, SRunsTheScanner)
{
    board_write_area(dir, 2, board_messages(12));
    enter(2);
    current_msg = 4;
    bool dialog = false, page = false;
    screen.then([&] { screen.keys({'s'}); });
    screen.then([&] { screen.keys({'s'}); });
    screen.then([&] {
        dialog = shows(" Message Scanner ") && shows("From (1-00012):");
        screen.keys({key_f10});
    });
    screen.then([&] {
        page = shows(" Scanning Area#2 ") && shows("00001 Subj: Subject 1");
        screen.keys({key_esc});
    });
    screen.then([&] { screen.keys({key_esc}); });
    main_menu();
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(page);
    // Scanning leaves the reading position alone: it was 4 before the scanner opened.
    EXPECT_EQ(current_msg, 4);

    enter(3);
    bool none = false;
    screen.then([&] { screen.keys({'s'}); });
    screen.then([&] { screen.keys({'s'}); });
    screen.then([&] {
        none = shows(" None here ");
        // Two keys in one step: the first closes the box, the second leaves the menu.
        screen.keys({key_esc, key_esc});
    });
    main_menu();
    EXPECT_TRUE(none) << "an area without messages";
}

TEST_F(MenuSearchTest, ThePersonalWalkPassesOverTwits)
{
    // Indexes count from 0 and messages from 1, so entries 2 and 4 are messages 3 and 5, the two
    // addressed to the user.
    std::vector<BoardMessage> messages = board_messages(6);
    messages[2].to = "Sysop Person";
    messages[2].from = "Twit Guy";
    messages[4].to = "Sysop Person";
    board_write_area(dir, 2, messages);
    dir.write("assholes.002", "TWIT_GUY F 0\r\n2:250/1.0 A 0\r\n");
    last_read[0] = 5;
    enter(3);
    answer('s');
    global_walk(WalkKind::personal);
    EXPECT_EQ(asked, (std::vector<uint16_t>{5})) << "message 3 is from a twit; address entries do not count";
}

TEST_F(MenuSearchTest, SelectiveScanReadsFromTheFirstMatch)
{
    std::vector<BoardMessage> messages = board_messages(6);
    messages[3].from = "Wanted Writer";
    board_write_area(dir, 2, messages);
    last_read[0] = 5;
    // With the pointer at 1 the question comes at message 2, while the match is message 4; the two
    // different numbers show that the search moves the start of reading.
    last_read[1] = 1;  // area 2: new from message 2
    config.selective_scan = true;
    enter(3);
    std::vector<uint16_t> shown;
    answer('r');
    screen.then([&] {
        EXPECT_TRUE(shows(" Message Search Criteria "));
        screen.type("wanted writer");
        screen.keys({key_f10});
    });
    screen.then([&] {
        shown.push_back(current_msg);
        screen.keys({key_esc});
    });
    global_walk(WalkKind::new_msgs);
    EXPECT_EQ(asked, (std::vector<uint16_t>{2}));
    EXPECT_EQ(shown, (std::vector<uint16_t>{4})) << "the reader starts at the message found";

    // Nothing found from there: the walk goes on without reading.
    asked.clear();
    // The unread part now begins at message 5, behind the only match at 4, so the same criteria
    // find nothing.
    last_read[1] = 4;
    answer('r');
    screen.then([&] { screen.keys({key_f10}); });   // the criteria as they are
    screen.then([&] { screen.keys({' '}); });       // " Complete "
    global_walk(WalkKind::new_msgs);
    EXPECT_EQ(asked, (std::vector<uint16_t>{5}));
    EXPECT_EQ(current_area, 3);
}

}  // namespace
