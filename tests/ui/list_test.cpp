// Selection lists, menus and the two prompts.
#include "platform/screen.h"
#include "support/headless_screen.h"
#include "ui/key_codes.h"
#include "ui/lists.h"
#include "ui/prompts.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four lines in a window whose interior is columns 21..38, rows 6..10 (line 5 is blank).
class ListTest : public HeadlessTest {
protected:
    // The window covers columns 20 to 39 and rows 5 to 11 with its frame, so line n of the list is
    // screen row 5 + n. The click coordinates in the tests below depend on this.
    void SetUp() override
    {
        w = win_open(20, 5, 7, 20);
        win_set_frame(5);
        win_show();
        const char* lines[] = {" Continue ", " Wait ", " Exit ", " Four "};
        for (int i = 0; i < 4; ++i) {
            win_goto(0, i);
            win_puts(lines[i]);
        }
    }
    Window* w = nullptr;
};

TEST_F(ListTest, Keys)
{
    struct {
        int arg;
        std::vector<int> keys;
        // A line number from 1, 0 for Esc, or the code of a key that the list leaves to its
        // caller. Ctrl-Home and Ctrl-End come back as plain Home and End.
        int result;
    } cases[] = {
        {0, {key_enter}, 1},
        {2, {key_enter}, 2},
        {5, {key_enter}, 5},  // any line inside the frame
        {6, {key_enter}, 1},  // past the frame: line 1
        {0, {key_down, key_down, key_enter}, 3},
        {0, {key_up, key_enter}, 4},
        {4, {key_down, key_enter}, 1},
        {0, {'\t', '\t', key_shift_tab, key_enter}, 2},
        {4 | list_no_wrap, {key_down}, key_down},
        {1 | list_no_wrap, {key_up}, key_up},
        {0, {key_home}, key_home},
        {0, {key_end}, key_end},
        {2 | list_no_wrap, {key_end, key_enter}, 4},
        {3 | list_no_wrap, {key_home, key_enter}, 1},
        {0, {key_ctrl_home}, key_home},
        {list_no_wrap, {key_ctrl_end}, key_end},
        {0, {key_f10}, key_f10},
        {0, {key_pgup}, key_pgup},
        {0, {key_pgdn}, key_pgdn},
        {0, {key_left}, key_left},
        {0, {key_right}, key_right},
        {3, {key_esc}, 0},
        {0, {'x', key_enter}, 1},  // no such letter: ignored
    };
    for (const auto& k : cases) {
        for (int key : k.keys)
            screen.keys({key});
        EXPECT_EQ(list_select(k.arg, "CWE"), k.result) << k.arg << " " << k.keys.front();
    }
}

TEST_F(ListTest, HotLettersInEitherCase)
{
    struct {
        int key, result;
    } cases[] = {{'w', 2}, {'W', 2}, {'e', 3}, {'c', 1}};
    for (const auto& k : cases) {
        screen.keys({k.key});
        EXPECT_EQ(list_select(3, "CWE"), k.result) << static_cast<char>(k.key);
    }
}

TEST_F(ListTest, TheBarFollowsTheSelectedLine)
{
    std::vector<uint8_t> seen;
    bool cursor_hidden = false;
    screen.then([&] {
        seen = {screen.attr(21, 6), screen.attr(21, 7), screen.attr(38, 7)};
        cursor_hidden = !screen_cursor_visible();
        screen.keys({key_down});
    });
    screen.then([&] {
        seen.push_back(screen.attr(21, 7));
        seen.push_back(screen.attr(21, 8));
        screen.keys({key_enter});
    });
    EXPECT_EQ(list_select(2, nullptr), 3);
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x0F, 0x70, 0x70, 0x0F, 0x70}));
    EXPECT_TRUE(cursor_hidden);
    EXPECT_TRUE(screen_cursor_visible());
    // The bar is taken away on return while the text of the chosen line stays.
    EXPECT_EQ(screen.attr(21, 8), 0x0F);
    EXPECT_EQ(screen.text(21, 8, 6), " Exit ");
}

int helps = 0;
void help_viewer()
{
    ++helps;
}

TEST_F(ListTest, Clicks)
{
    struct {
        int flags;
        int col, row, button;
        int result;
    } cases[] = {
        {0, 25, 8, 1, 3},           // a line: selected and returned
        {0, 25, 10, 1, 5},          // the blank line inside the frame too
        {0, 20, 5, 1, 0},           // top-left corner: ESC
        {0, 39, 5, 1, key_pgup},    // top-right corner
        {0, 20, 11, 1, key_pgdn},   // bottom-left corner
        {0, 39, 11, 1, 2},          // bottom-right corner: Enter
        {0, 20, 8, 1, key_left},    // left column
        {0, 39, 8, 1, key_right},   // right column
        {0, 60, 20, 2, 0},          // button 2: ESC
        {0, 60, 20, 3, key_pgdn},   // button 3
        {list_click_outside, 60, 20, 1, 0},
        {list_click_above, 5, 2, 1, key_left},
        {list_click_above, 30, 2, 1, key_right},
        {list_click_above, 60, 2, 1, key_right},
    };
    for (const auto& k : cases) {
        screen.click(k.col, k.row, k.button);
        // The count runs on through the test, so it is compared before and after each click. An
        // ignored click would end in the Esc of an empty script, whose 0 looks just like a click
        // that means Esc.
        const unsigned dry = screen.dry_reads();
        EXPECT_EQ(list_select(2 | k.flags, "CWE"), k.result) << k.col << "," << k.row;
        EXPECT_EQ(screen.dry_reads(), dry) << "the click itself ended the list";
    }
}

TEST_F(ListTest, ClicksThatGiveNothing)
{
    // Outside without a flag: nothing, the wait goes on.
    screen.click(60, 20);
    // Enter is queued only if the list waits again after the click, so the result is the line on
    // which the click left the bar. Here it is still 2.
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(list_select(2, nullptr), 2);
    // Top row Up and bottom row Down move the bar and the wait goes on.
    screen.click(25, 5);
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(list_select(2, nullptr), 1);
    screen.click(25, 11);
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(list_select(2, nullptr), 3);
}

TEST_F(ListTest, HelpMarkerRunsHelpOrNothing)
{
    // The counter is shared at file scope, so it is set back before use.
    helps = 0;
    // Column 30 of the bottom row holds the '?' marker. Elsewhere on that row, as at column 25
    // above, a click means Down.
    screen.click(30, 11);
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(list_select(2, nullptr), 2);  // no help: nothing, not F1
    EXPECT_EQ(helps, 0);
    ui_state.help_callback = help_viewer;
    ui_state.help_key = key_f1;
    screen.click(30, 11);
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(list_select(2, nullptr), 2);
    EXPECT_EQ(helps, 1);
    // The marker is read from the screen, so a change in the frame's layout shows up here and not
    // only as a failed click.
    EXPECT_EQ(screen.ch(30, 11), '?');
}

class MenuTest : public HeadlessTest {};

// The null pointer ends the list; menu_select is given no count.
const char* const three[] = {" One ", " Two ", " Three ", nullptr};

TEST_F(MenuTest, PlacedAgainstTheBottomRightCorner)
{
    std::string title, item;
    uint8_t frame = 0, bar = 0;
    screen.then([&] {
        title = screen.text(70, 20, 10);
        item = screen.text(71, 22, 5);
        frame = screen.attr(70, 20);
        bar = screen.attr(71, 22);
        screen.keys({key_enter});
    });
    // The result is the letter at the chosen line's place, the second in "OTH", and not the line
    // number.
    EXPECT_EQ(menu_select(2, "OTH", three, nullptr), 'T');
    EXPECT_EQ(title, "\xC9 Select \xBB");
    EXPECT_EQ(item, " Two ");
    EXPECT_EQ(frame, 0x07);
    EXPECT_EQ(bar, 0x70);
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(MenuTest, Results)
{
    screen.keys({key_esc});
    EXPECT_EQ(menu_select(1, "OTH", three, " Pick "), 0);
    screen.click(5, 5);  // outside: always ESC
    EXPECT_EQ(menu_select(1, "OTH", three, " Pick "), 0);
    // A lower-case key gives the letter as it is written in the string.
    screen.keys({'h'});
    EXPECT_EQ(menu_select(1, "OTH", three, " Pick "), 'H');
    screen.keys({key_end});  // a key list_select returns is no line
    EXPECT_EQ(menu_select(1, "OTH", three, " Pick "), -1);
    screen.keys({key_up, key_enter});  // the third line has no letter
    EXPECT_EQ(menu_select(1, "OT", three, " Pick "), -1);
}

TEST_F(MenuTest, MoreItemsThanTheScreenHolds)
{
    std::vector<std::string> texts;
    std::vector<const char*> items;
    for (int i = 0; i < 30; ++i)
        texts.push_back(" Item " + std::to_string(i) + " ");
    // The pointers are taken only when texts is complete, because adding to the vector could move
    // its strings and leave earlier pointers dangling.
    for (const auto& t : texts)
        items.push_back(t.c_str());
    items.push_back(nullptr);
    int top = -1;
    std::string last;
    // 25 rows less the frame hold 23 items, so row 23 shows " Item 22 ", counted from 0. Up wraps
    // to that last visible line, and its letter is the 23rd, 'w'.
    screen.then([&] {
        top = ui_state.top->y;
        last = screen.text(ui_state.top->x + 1, 23, 9);
        screen.keys({key_up, key_enter});
    });
    EXPECT_EQ(menu_select(1, "abcdefghijklmnopqrstuvwxyz0123", items.data(), nullptr), 'w');
    EXPECT_EQ(top, 0);
    EXPECT_EQ(last, " Item 22 ");
}

class PromptTest : public HeadlessTest {};

TEST_F(PromptTest, YesNoTakesOnlyItsFourKeys)
{
    // Other keys, F1 among them, are passed over and the question stays. The letters come back in
    // upper case, Enter and Esc as their key codes.
    struct {
        std::vector<int> keys;
        int result;
    } cases[] = {
        {{'q', '1', key_f1, 'y'}, 'Y'}, {{'n'}, 'N'}, {{'N'}, 'N'}, {{key_enter}, key_enter}, {{'x', key_esc}, key_esc},
    };
    for (const auto& k : cases) {
        for (int key : k.keys)
            screen.keys({key});
        EXPECT_EQ(ask_yes_no(" Delete it? "), k.result);
    }
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(PromptTest, YesNoWindow)
{
    std::string title, question;
    uint8_t attr = 0;
    int width = 0;
    screen.then([&] {
        width = ui_state.top->width;
        title = screen.text(34, 11, 13);
        question = screen.text(29, 12, 12);
        attr = screen.attr(29, 12);
        screen.keys({'y'});
    });
    ask_yes_no(" Delete it? ");
    EXPECT_EQ(width, 26);
    EXPECT_EQ(title, "\xCD Yes or No \xCD");
    EXPECT_EQ(question, " Delete it? ");
    EXPECT_EQ(attr, 0x4E);
    // A long question: the window is at most 80 wide.
    const std::string long_question(100, 'q');
    screen.then([&] {
        width = ui_state.top->width;
        screen.keys({'n'});
    });
    ask_yes_no(long_question.c_str());
    EXPECT_EQ(width, 80);
}

TEST_F(PromptTest, AskLineCutsTheInitialTextAndKeepsAnAcceptedAnswer)
{
    // Field 5, prompt 7: window (34, 11, 4, 18); the field at (36, 13).
    std::string shown, title;
    uint8_t field_attr = 0;
    // Starts at 1 so that the 0 expected below must have been read while the prompt was open. Help
    // is switched off for that time, and the old key returns afterwards.
    uint16_t help_during = 1;
    ui_state.help_key = key_f1;
    screen.then([&] {
        shown = screen.text(36, 13, 5);
        title = screen.text(35, 11, 16);
        field_attr = screen.attr(36, 13);
        help_during = ui_state.help_key;
        screen.keys({key_enter});
    });
    // A field of 5 takes four characters of initial text: "ABCDE" becomes "ABCD", and the last
    // place stays blank.
    EXPECT_EQ(ask_line(5, 0, "ABCDE", " Name? "), "ABCD");
    EXPECT_EQ(shown, "ABCD ");
    EXPECT_EQ(title, " Answer or Die \xCD");
    EXPECT_EQ(field_attr, 0x60);
    EXPECT_EQ(help_during, 0);
    EXPECT_EQ(ui_state.help_key, key_f1);
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(PromptTest, AskLineResults)
{
    // Esc gives an empty string even when there was initial text, and F10 accepts like Enter. Type
    // 'A' turns letters into capitals, and 'N' drops what is not a digit, so 1, x, 2 gives "12". A
    // null initial text counts as empty.
    struct {
        int length, type;
        const char* initial;
        std::vector<int> keys;
        std::string result;
    } cases[] = {
        {10, 'a', "old", {key_esc}, ""},
        {10, 'a', "old", {key_end, 'e', 'r', key_f10}, "older"},
        {10, 'a', nullptr, {'a', 'b', key_enter}, "ab"},
        {10, 'A', "", {'a', 'b', key_enter}, "AB"},
        {4, 'N', "", {'1', 'x', '2', key_enter}, "12"},
        {256 + 3, 'a', "", {'x', key_enter}, "x"},  // only the low 8 bits of the length count
        {200, 'a', "", {'z', key_enter}, "z"},
    };
    for (const auto& k : cases) {
        for (int key : k.keys)
            screen.keys({key});
        EXPECT_EQ(ask_line(k.length, k.type, k.initial, " Text: "), k.result) << k.length;
    }
}

TEST_F(PromptTest, MaskedAskLineShowsAsterisks)
{
    std::string shown;
    // End puts the cursor behind "pa", so the typed letters are appended.
    screen.keys({key_end});
    screen.type("se");
    // Runs after "se" and before 't', so four characters, "pase", are in the field and four
    // asterisks show. Only the display is masked: the result is the real text.
    screen.then([&] {
        shown = screen.text(ui_state.top->x + 2, 13, 8);
        screen.keys({'t', key_enter});
    });
    EXPECT_EQ(ask_line(9, 0, "pa", " Key: ", true), "paset");
    EXPECT_EQ(shown, "****    ");
}

TEST_F(PromptTest, LongPromptIsCut)
{
    const std::string prompt(90, 'p');
    int width = 0;
    std::string row;
    screen.then([&] {
        width = ui_state.top->width;
        row = screen.text(12);
        screen.keys({key_esc});
    });
    ask_line(10, 0, nullptr, prompt.c_str());
    EXPECT_EQ(width, 80);
    // Column 0 is the frame and the prompt begins at column 1. Of its 90 characters 76 fit in the
    // window of 80, and column 77 stays blank.
    EXPECT_EQ(row.substr(1, 76), std::string(76, 'p'));
    EXPECT_EQ(row[77], ' ');
}

} // namespace
