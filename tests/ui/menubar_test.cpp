// The pull-down menu bar: drawing, hot keys, wrap-around, placement of the menus, item
// codes above 255 and the mouse.
#include "platform/screen.h"
#include "support/headless_screen.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"
#include "ui/menubar.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const msgs[] = {" Next ", " Prev ", nullptr};
const uint16_t msgs_codes[] = {'n', 'p'};
const char* const areas[] = {" List ", " Search ", nullptr};
const uint16_t areas_codes[] = {'l', 's'};
const char* const post[] = {" Enter ", " Reply ", nullptr};
const uint16_t post_codes[] = {'e', 'r'};
const char* const misc[] = {" Info ", " Shell ", " Xtra ", nullptr};
const uint16_t misc_codes[] = {'i', 300, 'x'};
const char* const save[] = {" Save the reading position ", nullptr};
const uint16_t save_codes[] = {'S'};
const char* const restore[] = {" Restore the reading position, wide ", " Back ", nullptr};
const uint16_t restore_codes[] = {'R', 'b'};
const Menu menus[] = {
    {" Msgs ", msgs, msgs_codes},       {" Areas ", areas, areas_codes},     {" Post ", post, post_codes},
    {" mIsc ", misc, misc_codes},       {" SavePos ", save, save_codes},     {" RstrPos ", restore, restore_codes},
    {nullptr, nullptr, nullptr},
};

class MenuBarTest : public HeadlessTest {
protected:
    int run() { return menubar_run(" Penmark ", menus); }
};

TEST_F(MenuBarTest, BarTitlesAndColours)
{
    std::string row;
    std::vector<uint8_t> attrs;
    int frame = -1;
    screen.then([&] {
        row = screen.text(1);
        attrs = {screen.attr(3, 1), screen.attr(11, 1), screen.attr(14, 1), screen.attr(0, 0)};
        frame = ui_state.top->frame;
        screen.keys({key_esc});
    });
    screen_set_cursor(40, 20);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row.substr(3, 66), " Msgs       Areas      Post       mIsc       SavePos    RstrPos   ");
    EXPECT_EQ(attrs, (std::vector<uint8_t>{0x70, 0x70, 0x1B, 0x1B}));
    EXPECT_EQ(frame, 6);
    EXPECT_EQ(ui_state.top, nullptr);
    int col = 0, r = 0;
    screen_get_cursor(col, r);
    EXPECT_EQ(col, 40);
    EXPECT_EQ(r, 20);
    EXPECT_FALSE(help_state().topic_available);
}

TEST_F(MenuBarTest, HotKeysInEitherCase)
{
    struct {
        int key, code;
    } cases[] = {{'M', 'n'}, {'a', 'l'}, {'p', 'e'}, {'i', 'i'}, {'I', 'i'}, {'s', 'S'}, {'r', 'R'}};
    for (const auto& k : cases) {
        screen.keys({k.key, key_enter});
        EXPECT_EQ(run(), k.code) << static_cast<char>(k.key);
    }
}

TEST_F(MenuBarTest, KeysOnTheBarAndInTheMenus)
{
    struct {
        std::vector<int> keys;
        int code;
    } cases[] = {
        {{key_left, key_enter, key_enter}, 'R'},  // before the first comes the last
        {{key_right, key_right, key_right, key_right, key_right, key_right, key_down, key_enter}, 'n'},
        {{'\t', key_shift_tab, key_enter, key_down, key_enter}, 'p'},
        {{'m', key_right, key_enter}, 'l'},       // Right in a menu opens the next one
        {{'m', key_left, key_enter}, 'R'},
        {{'a', key_pgup, key_enter}, 'e'},        // PgUp counts as Right, PgDn as Left
        {{'a', key_pgdn, key_enter}, 'n'},
        {{'i', key_down, key_enter}, 300},        // a code above 255 comes back unchanged
        {{'p', 'R'}, 'r'},                        // the item's code is its hot letter
        {{'m', key_esc, key_right, key_enter, key_enter}, 'l'},  // ESC goes back to the bar
        {{'m', key_f10, key_enter}, 'n'},         // any other code opens the same menu again
        {{'z', '%', key_enter, key_enter}, 'n'},  // no such menu: a beep, the bar waits on
        {{'m', key_esc, key_esc}, 0},
    };
    for (const auto& k : cases) {
        for (int key : k.keys)
            screen.keys({key});
        EXPECT_EQ(run(), k.code) << k.keys.front();
        EXPECT_EQ(ui_state.top, nullptr);
    }
}

TEST_F(MenuBarTest, MenusSitUnderTheirTitlesOrEndAtColumn79)
{
    struct {
        int key, x, width;
    } cases[] = {{'m', 2, 8}, {'i', 35, 9}, {'s', 46, 29}, {'r', 41, 38}};
    for (const auto& k : cases) {
        int x = -1, y = -1, width = -1, frame = -1;
        uint8_t attr = 0;
        screen.keys({k.key});
        screen.then([&] {
            x = ui_state.top->x;
            y = ui_state.top->y;
            width = ui_state.top->width;
            frame = ui_state.top->frame;
            attr = screen.attr(ui_state.top->x + 1, 3);
            screen.keys({key_esc, key_esc});
        });
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(x, k.x) << static_cast<char>(k.key);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(width, k.width);
        EXPECT_EQ(frame, 4);
        EXPECT_EQ(attr, 0x70);  // the selection bar on the first item
    }
}

TEST_F(MenuBarTest, ClicksOnTheBar)
{
    struct {
        int col, button;
        int code;  // what Enter in the menu then gives; 0 = the click opened nothing
    } cases[] = {
        {2, 1, 'n'},  {13, 1, 'n'},  // the shared column belongs to the left menu
        {14, 1, 'l'}, {68, 1, 'R'},
        {1, 1, 0},    {69, 1, 0},    // before the first range and after the last one
    };
    for (const auto& k : cases) {
        screen.then([&screen = screen, k] { screen.click(k.col, 1, k.button); });
        screen.then([&screen = screen] { screen.keys({key_enter}); });
        if (k.code == 0)
            screen.then([&screen = screen] { screen.keys({key_enter}); });
        const int result = run();
        if (k.code)
            EXPECT_EQ(result, k.code) << k.col;
        else
            EXPECT_EQ(result, 'n') << k.col;  // the bar's Enter opened the first menu
    }
}

TEST_F(MenuBarTest, ButtonsAndTheCorner)
{
    screen.then([&] { screen.click(0, 0); });
    EXPECT_EQ(run(), 0);
    screen.then([&] { screen.click(40, 20, 2); });
    EXPECT_EQ(run(), 0);
    screen.then([&] { screen.click(40, 20, 3); });  // Right: the second menu selected
    screen.then([&] { screen.keys({key_enter, key_enter}); });
    EXPECT_EQ(run(), 'l');
}

TEST_F(MenuBarTest, ClicksInAndAboveAMenu)
{
    // The second item of mIsc (code 300), clicked.
    screen.keys({'i'});
    screen.then([&] { screen.click(38, 4); });
    EXPECT_EQ(run(), 300);
    // Above the Areas menu (x 13): left of it gives Left, right of it Right.
    screen.keys({'a'});
    screen.then([&] { screen.click(5, 1); });
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(run(), 'n');
    screen.keys({'a'});
    screen.then([&] { screen.click(30, 1); });
    screen.then([&] { screen.keys({key_enter}); });
    EXPECT_EQ(run(), 'e');
}

} // namespace
