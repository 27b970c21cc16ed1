// The main menu on the headless screen: its layout, the area keys, the ways out, the
// global walks, the external programs and the miscellaneous menu.
#include "base/current_header.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "penmark/main_menu.h"
#include "penmark/startup.h"
#include "platform/clock.h"
#include "platform/directory.h"
#include "platform/headless.h"
#include "reader/selection.h"
#include "support/board.h"
#include "support/headless_screen.h"
#include "support/wait_until.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

// The menu's lines are rows y + 1 .. y + 18 of the window at column 6; text at column 7.
class MainMenuTest : public ::testing::Test {
protected:
    // The screen gets its size when it is constructed, so another size needs a derived fixture
    // that passes it here. The defaults let TEST_F create this class without arguments.
    explicit MainMenuTest(uint16_t cols = 80, uint16_t rows = 25) : screen(cols, rows) {}

    void SetUp() override
    {
        board_reset(dir, 10);
        board_add_area(1, "NETMAIL", area_private | area_net | area_real);
        board_add_area(2, "OS2PROG", area_public | area_echo);
        board_add_area(3, "EMPTY", area_public);
        // The counts are relied on throughout: 5 messages in area 1, 40 in area 2 and none in area
        // 3. The files must exist before enter(2) below reads the area.
        board_write_area(dir, 1, board_messages(5));
        board_write_area(dir, 2, board_messages(40));
        menu_choice = 1;
        enter(2);
    }

    void enter(uint16_t area)
    {
        area_change(area);
        main_menu_enter_area();
    }

    // Centres a block of 21 rows but never goes above row 1, as row 0 holds the banner. 25 rows
    // give (25 - 21) / 2 = 2, 50 rows give 14 and 24 rows give 1.
    int menu_top() const { return std::max(1, (ui_state.rows - 21) / 2); }
    // The text of menu line n (1-based).
    std::string line(int n) const { return screen.text(7, menu_top() + n, 65); }
    // Fills the text to the 65 columns that line() reads, so a comparison also proves that the
    // rest of the line is blank. The text may not be longer than 65 characters: the subtraction is
    // unsigned and would wrap.
    static std::string padded(const std::string& text) { return text + std::string(65 - text.size(), ' '); }

    // The screen of the main menu as it waits for its first key.
    void check_layout()
    {
        // Element 0 stays unused so that the index is the menu's own line number.
        std::string lines[19], title, banner;
        uint8_t frame_attr = 0, text_attr = 0, bar_attr = 0;
        // The menu is read while it waits for a key, and Esc is sent last, because the step has to
        // copy everything before the menu goes on.
        screen.then([&] {
            for (int n = 1; n <= 18; ++n)
                lines[n] = line(n);
            title = screen.text(6, menu_top(), 67);
            banner = screen.text(0);
            frame_attr = screen.attr(6, menu_top());
            bar_attr = screen.attr(7, menu_top() + 1);
            text_attr = screen.attr(7, menu_top() + 2);
            screen.keys({key_esc});
        });
        main_menu();
        EXPECT_EQ(screen.ch(0, ui_state.rows - 1), 0xB0) << "backdrop";
        EXPECT_EQ(screen.ch(5, menu_top() + 3), 0xB0);
        EXPECT_NE(title.find(" Main Menu "), std::string::npos) << title;
        // An assertion that ends the check here, since the position of "Linux" is used as a screen
        // column below and npos would be no valid column.
        ASSERT_NE(banner.find("Linux"), std::string::npos) << banner;
        EXPECT_NE(banner.find("1.20"), std::string::npos) << banner;
        EXPECT_EQ(screen.attr(static_cast<int>(banner.find("Linux")), 0), 0x70);
        EXPECT_EQ(frame_attr, 0x01);
        EXPECT_EQ(bar_attr, 0x17);
        EXPECT_EQ(text_attr, 0x0B);
        EXPECT_EQ(lines[1], padded("[A]rea change (#2/OS2PROG) (1-40) [---UE-------------]"));
        EXPECT_EQ(lines[2], padded("[C]hange address (2:250/1.0@fidonet)"));
        EXPECT_EQ(lines[3], padded("[E]dit headers"));
        EXPECT_EQ(lines[10], padded("[Q]uit/Save LMR pointers (or ESC)"));
        EXPECT_EQ(lines[11], padded("Quit/[D]on't save LMR pointers"));
        // Only the first 42 characters of the path fit: 20 for the label, 42 for the path and 1
        // for the bracket make 63 of the 65 columns.
        EXPECT_EQ(lines[14], padded("[!]Change msg path (" + msg_path.substr(0, 42) + ")"));
        EXPECT_EQ(lines[18], padded("[O]ther junk"));
    }

    TempDir dir;
    HeadlessScreen screen;
};

class MainMenuWideTest : public MainMenuTest {
protected:
    MainMenuWideTest() : MainMenuTest(132, 50) {}
};

class MainMenuShortTest : public MainMenuTest {
protected:
    MainMenuShortTest() : MainMenuTest(80, 24) {}
};

TEST_F(MainMenuTest, Layout) { check_layout(); }

TEST_F(MainMenuWideTest, Layout)
{
    // Checked first because line() builds on menu_top(): (50 - 21) / 2 rounds down to 14.
    EXPECT_EQ(menu_top(), 14);
    check_layout();
}

TEST_F(MainMenuShortTest, LayoutOn24Rows)
{
    EXPECT_EQ(menu_top(), 1);
    check_layout();
}

TEST_F(MainMenuWideTest, ResizeBuildsTheMenuForTheNewSize)
{
    // 132x50 to 80x25 and back while the menu waits: the menu sits where the new size
    // puts it, every line showing, on a backdrop that fills the new screen.
    struct Seen {
        uint16_t cols = 0, rows = 0;
        std::string quit, last, banner;
        uint8_t corner = 0;
    } small, wide;
    // Copies what one size shows, so that the same checks can be made for the small and the wide
    // screen after the menu has ended.
    auto look = [&](Seen& seen) {
        seen.cols = ui_state.cols;
        seen.rows = ui_state.rows;
        seen.quit = line(10);
        seen.last = line(18);
        seen.banner = screen.text(0);
        seen.corner = screen.ch(ui_state.cols - 1, ui_state.rows - 1);
    };
    // This step sends no key. The resize alone has to bring the menu back to waiting, and the next
    // step then looks at the redrawn screen.
    screen.then([&] { headless_resize(80, 25); });
    screen.then([&] {
        look(small);
        headless_resize(132, 50);
    });
    screen.then([&] {
        look(wide);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(small.cols, 80);
    EXPECT_EQ(small.rows, 25);
    EXPECT_EQ(small.quit, padded("[Q]uit/Save LMR pointers (or ESC)"));
    EXPECT_EQ(small.last, padded("[O]ther junk"));
    EXPECT_EQ(small.banner.size(), 80u);
    EXPECT_NE(small.banner.find("Penmark for Linux"), std::string::npos);
    EXPECT_EQ(small.corner, 0xB0);
    EXPECT_EQ(wide.rows, 50);
    EXPECT_EQ(wide.quit, padded("[Q]uit/Save LMR pointers (or ESC)")) << "menu back at row 14";
    EXPECT_EQ(wide.corner, 0xB0);
    // Centring moves the text by half the difference in width: (132 - 80) / 2 = 26 columns.
    EXPECT_EQ(screen.text(0).find("Penmark"), small.banner.find("Penmark") + 26) << "banner centred on 132";
}

TEST_F(MainMenuTest, LongAndDefaultMessagePaths)
{
    // The domain has 30 characters and the menu is expected to cut it to 24.
    current_address = NodeAddress{1, 2, 3, 4, std::string(30, 'd')};
    msg_path = "/" + std::string(60, 'p') + "/";
    std::string address, path;
    screen.then([&] {
        address = line(2);
        path = line(14);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(address, padded("[C]hange address (1:2/3.4@" + std::string(24, 'd') + ")"));
    // The 42 characters shown are the leading slash and 41 of the 60 letters.
    EXPECT_EQ(path, padded("[!]Change msg path (/" + std::string(41, 'p') + ")"));

    // The current directory as the base: nothing of the board's areas is there.
    msg_path.clear();
    std::string area;
    screen.then([&] {
        area = line(1);
        path = line(14);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(path, padded("[!]Change msg path (<DEFAULT DIR>)"));
    // Name and flags still come from the area's record, which the changed path does not touch;
    // only the message range falls to 0-0, without any area change by the test.
    EXPECT_EQ(area, padded("[A]rea change (#2/OS2PROG) (0-0) [---UE-------------]"));
}

TEST_F(MainMenuTest, EscAndQSaveThePointersAndDDoesNot)
{
    struct Way {
        std::vector<int> keys;
        uint8_t no_save;
    };
    // Up from line 1 wraps to line 18; eight steps reach line 11 (D), nine line 10 (Q).
    const std::vector<int> to_d(8, key_up), to_q(9, key_up);
    // The expected flag alternates between 0 and 1 along the list, so most entries would fail if a
    // way out left the value of the one before it.
    const Way ways[] = {{{key_esc}, 0}, {{'q'}, 0}, {{'D'}, 1}, {to_q, 0}, {to_d, 1}};
    for (const Way& way : ways) {
        // Without the file from the previous round, an empty read proves that nothing was written
        // this time.
        std::remove(dir.file("LASTREAD.BBS").c_str());
        last_read[1] = 7;
        screen.then([&] {
            for (int key : way.keys)
                screen.keys({key});
            // A letter or Esc acts at once, but the arrow keys only move the bar and need Enter to
            // choose the line.
            if (way.keys.size() > 1)
                screen.keys({13});
        });
        main_menu();
        EXPECT_EQ(no_lmr_save, way.no_save) << way.keys.size();
        // The menu only sets no_lmr_save; the file is written, or not, by this call.
        exit_handler();
        const std::string file = dir.read("LASTREAD.BBS");
        if (way.no_save) {
            EXPECT_EQ(file, "");
        } else {
            // Each pointer takes two bytes, low byte first, so 20 bytes hold ten of them and area
            // 2's starts at byte 2. The assertion keeps the index below within the string.
            ASSERT_EQ(file.size(), 20u);
            EXPECT_EQ(file[2], 7) << "area 2's pointer";
        }
        menu_choice = 1;
    }
}

TEST_F(MainMenuTest, AreaKeysWrapAt1And4095)
{
    struct Step {
        uint16_t from;
        int key;
        uint16_t to;
    };
    const Step steps[] = {
        {1, key_pgup, 4095}, {1, key_left, 4095}, {4095, key_pgdn, 1}, {4095, key_right, 1},
        {2, key_pgdn, 3},    {3, key_left, 2},    {3, key_home, 1},    {1, key_end, 4095},
    };
    for (const Step& step : steps) {
        enter(step.from);
        std::string shown;
        screen.then([&] { screen.keys({step.key}); });
        screen.then([&] {
            shown = line(1);
            screen.keys({key_esc});
        });
        main_menu();
        EXPECT_EQ(current_area, step.to) << step.from << " " << step.key;
        // Only areas 1 to 3 have a record here; 4095 has none and is shown as "Unknown".
        const std::string name = step.to == 1 ? "NETMAIL" : step.to == 2 ? "OS2PROG" : step.to == 3 ? "EMPTY" : "Unknown";
        // Compares just the start of the line, because the message range and the flags after it
        // differ from area to area.
        EXPECT_TRUE(shown.starts_with("[A]rea change (#" + std::to_string(step.to) + "/" + name + ") ")) << shown;
    }
}

TEST_F(MainMenuTest, AnAreaKeyStartsTheNewAreaAfterItsPointer)
{
    last_read[0] = 3;  // area 1: 5 messages, 3 read
    enter(2);
    // A position that area 1 cannot have, so that the 4 expected below must come from its pointer
    // (3 + 1) and not from the area left behind.
    current_msg = 30;
    screen.then([&] { screen.keys({key_pgup}); });
    main_menu();
    EXPECT_EQ(current_area, 1);
    EXPECT_EQ(current_msg, 4);
    EXPECT_EQ(std::string(current_header.subject.data()), "Subject 4");

    last_read[0] = 9;  // above the count: lowered to it, reading starts at 1
    enter(2);
    screen.then([&] { screen.keys({key_pgup}); });
    main_menu();
    // Once lowered from 9 to 5 the pointer equals the count, so nothing is unread and reading
    // starts at 1 instead of 6.
    EXPECT_EQ(current_msg, 1);
    EXPECT_EQ(last_read[0], 5);
}

TEST_F(MainMenuTest, AreaListFromTheMenu)
{
    enter(1);
    current_msg = 3;
    // Set after enter(1), so that it is the choice from the list that has to bring the pointer
    // down.
    last_read[1] = 45;  // above area 2's 40 messages
    screen.then([&] { screen.keys({'a'}); });
    screen.then([&] { screen.keys({key_esc}); });  // the list, left alone
    // The key works a second time only if Esc has closed the list and returned to the menu with
    // area 1 still current.
    screen.then([&] { screen.keys({'a'}); });
    // The list opens on the current area, so one step down from area 1 reaches area 2.
    screen.then([&] { screen.keys({key_down}); });
    screen.then([&] { screen.keys({key_enter}); });
    std::string shown;
    screen.then([&] {
        shown = line(1);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(current_area, 2);
    // All 40 messages count as read once the pointer is lowered, and the position goes to 1 rather
    // than to 41.
    EXPECT_EQ(current_msg, 1);
    EXPECT_EQ(last_read[1], 40) << "a pointer above the count comes down to it";
    EXPECT_TRUE(shown.starts_with("[A]rea change (#2/OS2PROG) (1-40)")) << shown;
}

TEST_F(MainMenuTest, MenuOpensOnTheLineChosenLast)
{
    uint8_t bar_on_bell_line = 0, bar_on_first = 0;
    screen.then([&] { screen.keys({'o'}); });   // the Miscellaneous menu, left with ESC
    screen.then([&] { screen.keys({key_esc}); });
    screen.then([&] {
        bar_on_bell_line = screen.attr(7, menu_top() + 18);
        bar_on_first = screen.attr(7, menu_top() + 1);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(menu_choice, 18);
    EXPECT_EQ(bar_on_bell_line, 0x17);
    EXPECT_EQ(bar_on_first, 0x0B);

    // The menu has 18 lines, so 40 names none of them.
    menu_choice = 40;
    screen.then([&] {
        bar_on_first = screen.attr(7, menu_top() + 1);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(bar_on_first, 0x17) << "out of range: line 1";
}

// The question of a walk: its title, and the answer given.
struct Asked {
    // The whole screen row of the question window's top border; the tests search it for the title
    // instead of comparing it.
    std::string title;
    uint16_t area, msg;
};

class WalkTest : public MainMenuTest {
protected:
    // Answers each question of the walk in turn and records it.
    void answer(std::vector<int> keys)
    {
        // Queues one step per expected question. The area and message are read from the globals
        // when the question is open, since the walk makes each area current before asking.
        for (int key : keys) {
            screen.then([this, key] {
                // Without an open window the title is left empty, so a wrong step shows up as a
                // failed check instead of a null access.
                asked.push_back({ui_state.top ? screen.text(ui_state.top->y) : "", current_area, current_msg});
                screen.keys({key});
            });
        }
    }
    std::vector<Asked> asked;
};

TEST_F(WalkTest, NoNewMessagesAnywhereRestoresTheStart)
{
    // Both pointers equal the message counts, 5 and 40, and area 3 is empty, so no area has
    // anything to ask about.
    last_read[0] = 5;
    last_read[1] = 40;
    enter(2);
    current_msg = 17;
    global_walk(WalkKind::new_msgs);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(current_area, 2);
    EXPECT_EQ(current_msg, 17);
    EXPECT_EQ(msg_count, 40);
    // The header is a global that follows the current message, so restoring the numbers alone
    // would not be enough.
    EXPECT_EQ(std::string(current_header.subject.data()), "Subject 17");
    EXPECT_EQ(ui_state.status, nullptr);
}

TEST_F(WalkTest, QuestionsSkipIgnoreAndAbort)
{
    last_read[0] = 2;   // area 1: new from 3
    last_read[1] = 0;   // area 2: all 40 new
    enter(3);
    // Set only after area 3 was entered, so that the walk itself has to lower it.
    last_read[2] = 12;  // area 3 has no messages: its pointer comes down to 0
    answer({'s', 'i'});
    global_walk(WalkKind::new_msgs);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].title.find(" New Msgs:  1/NETMAIL (3/5) "), std::string::npos) << asked[0].title;
    EXPECT_NE(asked[1].title.find(" New Msgs:  2/OS2PROG (1/40) "), std::string::npos) << asked[1].title;
    EXPECT_EQ(last_read[0], 2) << "skipped";
    EXPECT_EQ(last_read[1], 40) << "ignored: marked read";
    EXPECT_EQ(last_read[2], 0);
    EXPECT_EQ(current_area, 3);

    asked.clear();
    // The ignored question had moved the pointer to 40; from 0, the check after the abort can show
    // that area 2 was left alone.
    last_read[1] = 0;
    answer({'A'});
    global_walk(WalkKind::all);
    ASSERT_EQ(asked.size(), 1u) << "abort ends the walk";
    // A walk over all messages starts at 1 although the pointer of area 1 is 2, and its title
    // lacks the word "New".
    EXPECT_NE(asked[0].title.find(" Msgs:  1/NETMAIL (1/5) "), std::string::npos) << asked[0].title;
    EXPECT_EQ(asked[0].title.find("New"), std::string::npos);
    EXPECT_EQ(last_read[1], 0);
    EXPECT_EQ(current_area, 3);
}

TEST_F(WalkTest, ABlankWhileScanningEndsTheWalk)
{
    enter(3);
    // The key is waiting before the walk starts, so the walk meets it between areas and not as the
    // answer to a question.
    screen.keys({' '});
    global_walk(WalkKind::all);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(current_area, 3);
    EXPECT_EQ(screen.dry_reads(), 0u) << "no question was asked";
}

TEST_F(WalkTest, UnlistedScanVisitsEveryNumber)
{
    board_write_area(dir, 7, board_messages(2));  // files but no record
    config.listed_only_scan = false;
    // Three answers for areas 1, 2 and 7; area 3 has no messages and raises no question.
    answer({'s', 's', 's'});
    global_walk(WalkKind::all);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].area, 7);
    EXPECT_NE(asked[2].title.find(" Msgs:  7/Unknown (1/2) "), std::string::npos) << asked[2].title;

    // Listed only: area 7 is not visited.
    asked.clear();
    config.listed_only_scan = true;
    answer({'s', 's'});
    global_walk(WalkKind::all);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(WalkTest, PersonalFindsUnreadMailToTheUser)
{
    std::vector<BoardMessage> messages = board_messages(8);
    // Written in lower case while message 4 uses capitals: names are compared without regard to
    // case, so only the pointer excludes this message.
    messages[1].to = "sysop person";            // 2: personal, but before the pointer
    messages[3].to = "ALTER EGO";               // 4: personal, deleted
    messages[3].attr2 = attr2_deleted;
    messages[4].to = "Sysop Person";            // 5: personal, read
    messages[4].attr = attr_read;
    messages[5].from = "Sysop Person";          // 6: from the user only
    messages[6].to = "Sysop";                   // 7: user 1 is also SYSOP
    board_write_area(dir, 2, messages);
    last_read[1] = 2;
    last_read[0] = 5;
    enter(3);
    answer({'s'});
    global_walk(WalkKind::personal);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].area, 2);
    // From the pointer on, 3 and 8 are not addressed to the user, 4 is deleted, 5 is read and 6 is
    // only from the user, which leaves 7.
    EXPECT_EQ(asked[0].msg, 7);
    EXPECT_NE(asked[0].title.find(" New Msgs:  2/OS2PROG (7/8) "), std::string::npos) << asked[0].title;

    asked.clear();
    // Message 7 is addressed to "Sysop" only, and for user 2 that name no longer counts, so no
    // answer is queued.
    config.user_number = 2;
    global_walk(WalkKind::personal);
    EXPECT_TRUE(asked.empty()) << "SYSOP is only user 1's name";
}

TEST_F(WalkTest, ReadingOnTheWayStopsAtTheEndOfEachArea)
{
    last_read[0] = 2;   // area 1: new from 3 of 5
    last_read[1] = 40;  // area 2: nothing new
    enter(2);
    current_msg = 17;
    std::vector<uint16_t> shown;
    answer({'r'});
    // Three identical steps: the first two Right keys move on to messages 4 and 5, and the third,
    // pressed at the last message, ends the area.
    for (int i = 0; i < 3; ++i)
        screen.then([&] {
            shown.push_back(current_msg);
            screen.keys({key_right});
        });
    global_walk(WalkKind::new_msgs);
    EXPECT_EQ(shown, (std::vector<uint16_t>{3, 4, 5}));
    EXPECT_EQ(asked.size(), 1u) << "past the last message the walk went on by itself";
    EXPECT_EQ(last_read[0], 5);
    EXPECT_EQ(current_area, 2);
    // The position from before the walk comes back, even though messages were read in another area
    // on the way.
    EXPECT_EQ(current_msg, 17);
    EXPECT_EQ(std::string(current_header.subject.data()), "Subject 17");
}

TEST_F(MainMenuTest, ReadFromTheMenu)
{
    // Reading starts after the pointer, at 31; one Right key shows 32, and the pointer must have
    // followed to 32 when Esc leaves the reader.
    last_read[1] = 30;
    std::string header_row;
    screen.then([&] { screen.keys({'r'}); });
    screen.then([&] {
        header_row = screen.text(2);
        screen.keys({key_right});
    });
    screen.then([&] { screen.keys({key_esc}); });
    std::string after;
    screen.then([&] {
        after = line(1);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_NE(header_row.find("#31 of 40 in Area #2"), std::string::npos) << header_row;
    EXPECT_EQ(last_read[1], 32);
    EXPECT_EQ(current_msg, 32);
    EXPECT_EQ(std::string(current_header.subject.data()), "Subject 32");
    EXPECT_TRUE(after.starts_with("[A]rea change (#2/OS2PROG) (1-40)")) << after;

    // An empty area: " None here ".
    enter(3);
    std::string box;
    screen.then([&] { screen.keys({'r'}); });
    screen.then([&] {
        // x and y are the corner of the frame, so the text starts one further in each direction; "
        // None here " is 11 characters long.
        box = ui_state.status ? screen.text(ui_state.status->x + 1, ui_state.status->y + 1, 11) : "";
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(box, " None here ");
}

TEST_F(WalkTest, WalkFromTheMenuRedrawsItAfterwards)
{
    // Nothing is unread, so the walk asks no question and the next queued step already meets the
    // redrawn menu.
    last_read[0] = 5;
    last_read[1] = 40;
    std::string after;
    screen.then([&] { screen.keys({'g'}); });
    screen.then([&] {
        after = line(1);
        screen.keys({key_esc});
    });
    main_menu();
    EXPECT_EQ(after, padded("[A]rea change (#2/OS2PROG) (1-40) [---UE-------------]"));
}

TEST_F(MainMenuTest, MiscellaneousToggles)
{
    std::vector<std::string> boxes;
    // Reads the first text row between the side borders, hence the width less 2. A step that finds
    // no status box records an empty string, which keeps the later entries at their index.
    auto box_text = [&] {
        boxes.push_back(ui_state.status ? screen.text(ui_state.status->x + 1, ui_state.status->y + 1,
                                                      ui_state.status->width - 2)
                                        : "");
    };
    screen.then([&] { screen.keys({'t'}); });
    screen.then([&] { box_text(); screen.keys({13}); });
    // The second press reverses the first, so each setting passes through both values and ends
    // where it began.
    screen.then([&] { screen.keys({'t'}); });
    screen.then([&] { box_text(); screen.keys({13}); });
    screen.then([&] { screen.keys({'S'}); });
    screen.then([&] { box_text(); screen.keys({13}); });
    screen.then([&] { screen.keys({'s'}); });
    screen.then([&] { box_text(); screen.keys({13}); });
    screen.then([&] { screen.keys({key_esc}); });
    misc_menu();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], " Show unlisted ");
    EXPECT_EQ(boxes[1], " Don't show unlisted ");
    EXPECT_EQ(boxes[2], " Will search ");
    EXPECT_EQ(boxes[3], " Won't search ");
    EXPECT_TRUE(config.listed_only_scan);
    EXPECT_FALSE(config.selective_scan);
}

TEST_F(MainMenuTest, KclanDetached)
{
    const char* saved = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string old_path = saved ? saved : "";
    TempDir bin;
    // The search path is reduced to one empty directory, so that no program installed on the
    // machine can be found; the first run has to fail.
    setenv("PATH", bin.path().c_str(), 1);
    setenv("KPATH", "", 1);

    std::string box, under;
    auto run_x = [&] {
        screen.then([&] { screen.keys({'x'}); });
        screen.then([&] {
            box = ui_state.status ? screen.text(ui_state.status->x + 1, ui_state.status->y + 1,
                                                ui_state.status->width - 2)
                                  : "";
            // The second text row of the box, which names the places searched.
            under = ui_state.status ? screen.text(ui_state.status->x + 1, ui_state.status->y + 2,
                                                  ui_state.status->width - 2)
                                    : "";
            screen.keys({13});
        });
        screen.then([&] { screen.keys({key_esc}); });
        misc_menu();
    };
    run_x();
    EXPECT_EQ(box.substr(0, 20), " Kclan spawn failed ");
    EXPECT_NE(under.find("KCLAN.EXE is not in " + directory_current() + ", on PATH or on KPATH"), std::string::npos)
        << under;

    // The shell is given by its full path and echo is built into it, so the script works although
    // PATH holds only this directory.
    bin.write("KCLAN.EXE", "#!/bin/sh\necho started > " + bin.file("started") + "\n");
    // Writing the file does not make it executable; the mode has to be set before it can be
    // started.
    chmod(bin.file("KCLAN.EXE").c_str(), 0755);
    run_x();
    EXPECT_EQ(box, " Kclan successfully detached ");
    // The program runs on its own after misc_menu has returned, so its output may come later and
    // has to be waited for.
    wait_until([&] { return !bin.read("started").empty(); });
    EXPECT_EQ(bin.read("started"), "started\n") << "it ran without the program waiting for it";
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KPATH");
}

TEST_F(MainMenuTest, ExternalProgramSavesPointersAndReloadsAfterwards)
{
    const char* saved = std::getenv("PATH");
    const std::string old_path = saved ? saved : "";
    const char* comspec = std::getenv("COMSPEC");
    const std::string old_comspec = comspec ? comspec : "";
    unsetenv("COMSPEC");
    // The board's directory comes first so that the script is found there; the old path stays
    // behind it because the script needs cp, dd, head and mv.
    setenv("PATH", (dir.path() + ":" + old_path).c_str(), 1);
    // The tosser keeps what it found in the pointer file, sets area 2's pointer to 9,
    // adds an area and cuts area 2 to 6 messages.
    dir.write("MSGAREAS.KRN", "NETMAIL,44,0,1\nOS2PROG,24,0,2\nNEWAREA,8,0,5\n");
    // The pointer file is copied before it is changed, which keeps what the program had saved.
    // Octal 011 is 9, written to the low byte of area 2's pointer, and notrunc keeps the rest of
    // the file. Cutting to 1140 bytes leaves six headers of 190 bytes.
    std::string script = "cd " + dir.path() + "\n"
                         "cp LASTREAD.BBS seen.bbs\n"
                         "printf '\\000\\000\\011\\000' | dd of=LASTREAD.BBS conv=notrunc 2>/dev/null\n"
                         "head -c 1140 KDATA.002 > cut && mv cut KDATA.002\n";
    dir.write("RUNKTOSS.CMD", script);
    last_read[1] = 4;
    // Beyond the six messages that the script leaves, so the reload has to lower it to 6.
    current_msg = 30;

    screen.then([&] { screen.keys({'X'}); });
    external_programs();
    const std::string seen = dir.read("seen.bbs");
    ASSERT_EQ(seen.size(), 20u);
    EXPECT_EQ(seen[2], 4) << "the pointers were written before the script ran";
    EXPECT_EQ(last_read[1], 9) << "and read back after it";
    ASSERT_EQ(area_table.size(), 3u);
    EXPECT_EQ(area_table[2].name, "NEWAREA");
    // The pointer refers to an element of the vector, so it has to be set again after the table is
    // read anew.
    EXPECT_EQ(current_area_rec, &area_table[1]);
    EXPECT_EQ(msg_count, 6);
    EXPECT_EQ(current_msg, 6);

    setenv("PATH", old_path.c_str(), 1);
    // The variable is set again only if it existed before. The old pointer serves just as that
    // mark; the value comes from the copy.
    if (comspec)
        setenv("COMSPEC", old_comspec.c_str(), 1);
}

TEST_F(MainMenuTest, ExternalProgramsShowTheirKeysAndNameAMissingScript)
{
    const char* saved = std::getenv("PATH");
    const std::string old_path = saved ? saved : "";
    TempDir bin;
    setenv("PATH", bin.path().c_str(), 1);
    const std::string here = directory_current();
    // The current directory is searched too, so the test moves to the board's directory, which
    // holds no such script and is the one named in the message.
    ASSERT_TRUE(directory_change(dir.path()));
    const std::string pointers = dir.read("LASTREAD.BBS");
    // Differs from the saved pointers, so that a save made by mistake would change the file.
    last_read[1] = 4;
    std::string menu, box, under;
    screen.then([&] {
        // Joins all rows, so the keys are found wherever the menu is placed.
        for (int r = 0; r < ui_state.rows; ++r)
            menu += screen.text(r) + "\n";
        screen.keys({'m'});
    });
    screen.then([&] {
        box = screen.text(ui_state.status->x + 1, ui_state.status->y + 1, ui_state.status->width - 2);
        under = screen.text(ui_state.status->x + 1, ui_state.status->y + 2, ui_state.status->width - 2);
        screen.keys({13});
    });
    external_programs();
    // Directory and PATH belong to the whole process, so both are put back before the checks.
    directory_change(here);
    setenv("PATH", old_path.c_str(), 1);
    for (const char* item : {" Basemend [M] ", " Ktoss [X] ", " Kscrib (DOS only) [E] "})
        EXPECT_NE(menu.find(item), std::string::npos) << item << "\n" << menu;
    // Only the first 24 characters are compared, because the longer second row may make the box
    // wider than this text.
    EXPECT_EQ(box.substr(0, 24), " RUNBSMND.CMD not found ") << box;
    EXPECT_NE(under.find("Looked in " + dir.path() + " and on PATH"), std::string::npos) << under;
    EXPECT_EQ(dir.read("LASTREAD.BBS"), pointers) << "nothing ran, nothing was saved";
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(MainMenuTest, ExitDialogTitlesAndChoices)
{
    struct Case {
        unsigned count;
        std::vector<int> keys;
        bool exits;
        const char* title;
    };
    // Covers the singular title for 1, both cases of the letters, and Esc, which does not answer
    // the question: in the last entry the dialog still waits for the e.
    const Case cases[] = {
        {1, {'c'}, false, " 1 Background thread still running "},
        {2, {'E'}, true, " 2 Background threads still running "},
        {3, {key_esc, 'e'}, true, " 3 Background threads still running "},
    };
    for (const Case& c : cases) {
        bg_thread_count = static_cast<uint16_t>(c.count);
        std::string title;
        screen.then([&] {
            title = screen.text(ui_state.top->x, ui_state.top->y, ui_state.top->width);
            for (int key : c.keys)
                screen.keys({key});
        });
        EXPECT_EQ(exit_dialog(), c.exits) << c.count;
        EXPECT_NE(title.find(c.title), std::string::npos) << title;
    }
    bg_thread_count = 0;
}

TEST_F(MainMenuTest, ExitDialogWaitsForTheWorkers)
{
    bg_thread_count = 2;
    screen.then([&] { screen.keys({'w'}); });
    // The box row of the status box; the workers end one after the other, each once the
    // box shows the count that includes it.
    auto box_shows = [&](const std::string& text) { return screen.text(ui_state.rows - 3).find(text) != std::string::npos; };
    bool saw_two = false, saw_one = false;
    // exit_dialog blocks this thread until the count is 0, so a second thread has to play the
    // workers. It lowers the count only after the box has shown the current number, otherwise 2 or
    // 1 might never appear.
    std::thread workers([&] {
        saw_two = wait_until([&] { return box_shows(" For 2 background threads to finish "); });
        --bg_thread_count;
        saw_one = wait_until([&] { return box_shows(" For 1 background thread to finish "); });
        --bg_thread_count;
    });
    EXPECT_TRUE(exit_dialog());
    // Must come before the flags are read, as the other thread writes them without a lock.
    workers.join();
    EXPECT_TRUE(screen_sem.is_set()) << "the screen is the user's wait";
    // The semaphore is global, so it is cleared again for the tests that follow.
    screen_sem.clear();
    EXPECT_TRUE(saw_two);
    EXPECT_TRUE(saw_one);
}

TEST_F(MainMenuTest, UiThreadAsksOnlyWhileWorkersRun)
{
    // With a worker running, C goes back to the menu; once it has ended, ESC ends at once.
    bg_thread_count = 1;
    int menus = 0;
    // With a worker still counted, Esc opens the exit dialog instead of ending; the c in the next
    // step answers it and brings the menu back.
    screen.then([&] { ++menus; screen.keys({key_esc}); });
    screen.then([&] { screen.keys({'c'}); });
    screen.then([&] {
        ++menus;
        // The count drops before Esc is sent, so this time no question comes and the thread
        // function returns.
        bg_thread_count = 0;
        screen.keys({key_esc});
    });
    // Set beforehand, so that finding it cleared afterwards proves that ui_thread did it.
    exit_sem.set();
    ui_thread();
    EXPECT_FALSE(exit_sem.is_set());
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(screen.ch(0, 5), ' ') << "the screen is cleared at the end";
}

}  // namespace
