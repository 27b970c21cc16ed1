// A resize of the terminal window while the program waits for a key: the new size is taken
// at once, the screen under the windows is drawn again and every window is put back.
#include "platform/headless.h"
#include "support/headless_screen.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/services.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Window* open_window(int x, int y, int h, int w, const char* text)
{
    Window* win = win_open(x, y, h, w);
    win_set_frame(5);
    win_show();
    win_puts(text);
    return win;
}

TEST(Resize, WindowsKeepTheirFaceAndTheNearerEdge)
{
    HeadlessScreen screen(132, 50);
    scr_backdrop(0xB0, 7, 0x70, " Banner ");
    Window* top_left = open_window(10, 5, 10, 40, "near the top");
    Window* corner = open_window(65, 46, 3, 30, "near the corner");
    const unsigned before = ui_resize_count();

    headless_resize(80, 25);
    EXPECT_FALSE(key_ready());  // the wait takes the size, no key comes of it
    EXPECT_EQ(ui_resize_count(), before + 1);
    EXPECT_EQ(ui_state.cols, 80);
    EXPECT_EQ(ui_state.rows, 25);
    EXPECT_EQ(screen_cols(), 80);

    EXPECT_EQ(top_left->x, 10);
    EXPECT_EQ(top_left->y, 5);
    EXPECT_EQ(screen.text(11, 6, 12), "near the top");
    // 37 columns from the right edge and 1 row from the bottom, as before.
    EXPECT_EQ(corner->x, 13);
    EXPECT_EQ(corner->y, 21);
    EXPECT_EQ(screen.text(14, 22, 15), "near the corner");
    EXPECT_EQ(screen.ch(13, 21), 0xC9);
    EXPECT_EQ(screen.attr(14, 24), 8) << "shadow below";

    // Without a redraw of its own the screen under the windows is kept from the top left,
    // and closing the windows puts that back.
    win_close();
    win_close();
    for (int r = 1; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(screen.ch(c, r), 0xB0) << c << "," << r;

    // Back to the same size: nothing to follow.
    headless_resize(80, 25);
    EXPECT_FALSE(key_ready());
    EXPECT_EQ(ui_resize_count(), before + 1);
}

TEST(Resize, WindowTallerThanTheNewScreenIsCutAndFramed)
{
    HeadlessScreen screen(80, 50);
    scr_backdrop(0xB0, 7, 0x70, nullptr);
    Window* list = open_window(0, 0, 40, 20, "first line");
    headless_resize(80, 24);
    key_ready();
    EXPECT_EQ(list->height, 24);
    EXPECT_EQ(screen.text(1, 1, 10), "first line");
    EXPECT_EQ(screen.ch(0, 23), 0xC8) << "bottom-left corner on the last row";
    EXPECT_EQ(screen.ch(19, 23), 0xBC);
    win_close();
    EXPECT_EQ(screen.ch(5, 23), 0xB0);
}

TEST(Resize, ScreenWithItsOwnRedrawIsBuiltForTheNewSize)
{
    HeadlessScreen screen(80, 25);
    int redraws = 0;
    const ResizeRedraw redraw([&] {
        ++redraws;
        scr_backdrop(0xB0, 7, 0x70, " Banner ");
        return true;
    });
    scr_backdrop(0xB0, 7, 0x70, " Banner ");
    open_window(2, 2, 3, 20, "box");
    screen.then([&] { headless_resize(132, 50); });
    screen.then([&] { screen.keys({'x'}); });
    EXPECT_EQ(key_get(), 'x');
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(screen.text(62, 0, 8), " Banner ") << "centred on the wide row";
    EXPECT_EQ(screen.ch(131, 49), 0xB0) << "backdrop to the new corner";
    EXPECT_EQ(screen.text(3, 3, 3), "box");
    win_close();
    EXPECT_EQ(screen.ch(3, 3), 0xB0);
}

TEST(Resize, SizeMenuSaysWhenTheTerminalKeepsItsSize)
{
    HeadlessScreen screen(80, 25);
    headless_set_max_size(80, 25);  // a terminal that ignores the request, as tmux does
    std::string box;
    screen.keys({'B'});
    screen.then([&] {
        box = screen.text(ui_state.rows - 2);
        screen.keys({key_esc});
    });
    EXPECT_EQ(select_screen_size(), 0);
    EXPECT_NE(box.find(" The terminal keeps 80 x 25 "), std::string::npos) << box;
    EXPECT_EQ(ui_state.status, nullptr);
}

}  // namespace
