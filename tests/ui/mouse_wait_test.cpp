// mouse_wait: clicks translated into key codes, modes 0 and 1, the mouse opened and closed.
#include "platform/headless.h"
#include "support/headless_screen.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

namespace {

int helps = 0;
void help_viewer()
{
    ++helps;
}

class MouseWaitTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        helps = 0;
        w = win_open(10, 5, 6, 20);  // frame from (10,5) to (29,10)
        win_set_frame(5);
        win_show();
        win_puts("Ab 1 0 9");
    }
    Window* w = nullptr;
};

TEST_F(MouseWaitTest, ClickTranslations)
{
    struct {
        int col, row, button, code;
    } cases[] = {
        {10, 5, 1, key_esc},    // top-left corner
        {29, 5, 1, key_pgup},   // top-right corner
        {10, 10, 1, key_pgdn},  // bottom-left corner
        {29, 10, 1, key_enter}, // bottom-right corner
        {20, 10, 1, key_f1},    // help marker without help: F1
        {15, 5, 1, key_up},     // top row
        {15, 10, 1, key_down},  // bottom row
        {10, 7, 1, key_left},   // left column
        {29, 7, 1, key_right},  // right column
        {11, 6, 1, 'A'},        // a letter inside is that key
        {12, 6, 1, 'b'},
        {14, 6, 1, key_f1},     // digit 1 is F1
        {16, 6, 1, key_f10},    // digit 0 is F10
        {18, 6, 1, key_f1 + 8}, // digit 9 is F9
        {50, 20, 2, key_esc},   // button 2 anywhere
        {50, 20, 3, key_pgdn},  // button 3 anywhere
    };
    for (const auto& c : cases) {
        screen.click(c.col, c.row, c.button);
        EXPECT_EQ(mouse_wait(0, w), c.code) << c.col << "," << c.row << " button " << c.button;
    }
}

TEST_F(MouseWaitTest, BlankInsideAndOutsideGiveNothing)
{
    screen.click(13, 6);  // the blank between "Ab" and "1"
    screen.click(40, 20); // outside the window
    screen.keys({'k'});
    EXPECT_EQ(mouse_wait(0, w), 'k');
}

TEST_F(MouseWaitTest, FlashRestoresTheClickedCell)
{
    const auto before = screen.cells();
    screen.click(11, 6);
    EXPECT_EQ(mouse_wait(0, w), 'A');
    EXPECT_EQ(screen.cells(), before);
}

TEST_F(MouseWaitTest, ModeOneLeavesTheKeyUnread)
{
    screen.keys({'y'});
    EXPECT_EQ(mouse_wait(1, w), 0);
    EXPECT_EQ(key_get(), 'y');
}

TEST_F(MouseWaitTest, HelpMarkerRunsHelpAndTheWaitGoesOn)
{
    ui_state.help_callback = help_viewer;
    ui_state.help_key = key_f1;
    screen.click(20, 10);
    EXPECT_EQ(mouse_wait(0, w), key_esc);  // help ran, then the script ended
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(screen.cell(20, 10), (Cell{'?', 0x0F}));
    ui_state.in_help = 1;  // inside help the marker is neither drawn again nor run
    screen.click(20, 10);
    EXPECT_EQ(mouse_wait(0, w), key_esc);
    EXPECT_EQ(helps, 1);
}

TEST_F(MouseWaitTest, OpensTheMouseForTheWaitOnly)
{
    screen.keys({'a'});
    EXPECT_EQ(ui_state.mouse_handle, -1);
    EXPECT_EQ(mouse_wait(0, w), 'a');
    EXPECT_EQ(ui_state.mouse_handle, -1);
    EXPECT_EQ(ui_state.pointer_count, 0);
    EXPECT_FALSE(headless_mouse_open());
    // A mouse that is already open stays open; the show count comes back to where it was.
    ui_state.mouse_handle = 0;
    ui_state.pointer_count = 1;
    screen.keys({'b'});
    EXPECT_EQ(mouse_wait(0, w), 'b');
    EXPECT_EQ(ui_state.mouse_handle, 0);
    EXPECT_EQ(ui_state.pointer_count, 1);
}

TEST_F(MouseWaitTest, WithoutAMouseClicksAreSkipped)
{
    headless_set_mouse(false);
    screen.click(10, 5);
    screen.keys({'c'});
    EXPECT_EQ(mouse_wait(0, w), 'c');
}

TEST_F(MouseWaitTest, NullWindowMeansTheStatusBox)
{
    status_box("Working");
    Window* box = ui_state.status;
    ASSERT_NE(box, nullptr);
    screen.click(box->x, box->y);
    EXPECT_EQ(mouse_wait(0, nullptr), key_esc);
}

TEST_F(MouseWaitTest, NoWindowAtAll)
{
    win_close();
    screen.keys({'p', 'q'});
    EXPECT_EQ(mouse_wait(1, nullptr), 0);
    EXPECT_EQ(mouse_wait(0, nullptr), 'p');
    EXPECT_EQ(key_get(), 'q');
}

} // namespace
