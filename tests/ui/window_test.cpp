// Windows on the headless screen: clamps, frames, shadows, exact restore, output rules.
#include "support/headless_screen.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WindowTest : public HeadlessTest {
protected:
    void SetUp() override { scr_backdrop(0xB0, 7, 0x70, " Penmark "); }
    Window* open_shown(int x, int y, int h, int w, int style = 5)
    {
        Window* win = win_open(x, y, h, w);
        win_set_frame(style);
        win_show();
        return win;
    }
};

TEST_F(WindowTest, OpenClampsToTheScreen)
{
    struct {
        int x, y, h, w;
        int ex, ey, eh, ew;
    } cases[] = {
        {65, 21, 3, 30, 50, 21, 3, 30},   // placed so that it fits
        {10, 5, 10, 100, 0, 5, 10, 80},   // wider than the screen: cut, at column 0
        {0, 0, 40, 20, 0, 0, 25, 20},     // taller than the screen
        {-1, -1, 3, 10, 70, 22, 3, 10},   // negative: right and bottom edge
        {79, 24, 1, 1, 79, 24, 1, 1},
    };
    for (const auto& c : cases) {
        Window* w = win_open(c.x, c.y, c.h, c.w);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(w->y, c.ey) << c.x << "," << c.y;
        EXPECT_EQ(w->height, c.eh);
        EXPECT_EQ(w->width, c.ew);
        win_close();
    }
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(WindowTest, DefaultsAndStack)
{
    Window* a = win_open(1, 1, 5, 10);
    EXPECT_EQ(a->colors[0], 0x0F);
    EXPECT_EQ(a->colors[2], 0x70);
    EXPECT_EQ(a->text_attr, 0x0F);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(a->frame, 0);
    EXPECT_STREQ(a->title, "");
    Window* b = win_open(2, 2, 5, 10);
    EXPECT_EQ(ui_state.bottom, a);
    EXPECT_EQ(ui_state.top, b);
    EXPECT_EQ(b->below, a);
    EXPECT_EQ(a->above, b);
    win_close();
    EXPECT_EQ(ui_state.top, a);
    EXPECT_EQ(a->above, nullptr);
    win_close();
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_EQ(ui_state.bottom, nullptr);
}

TEST_F(WindowTest, ShowDrawsFrameTitleAndShadow)
{
    Window* w = win_open(10, 5, 5, 20);
    win_set_frame(5);
    win_set_colors(slot_all, 1, 7, 8);      // bright grey on blue
    win_set_colors(slot_title, 1, 14, 0);   // yellow title
    win_set_title(" Hi ");
    win_show();
    EXPECT_EQ(screen.ch(10, 5), 0xC9);
    EXPECT_EQ(screen.ch(29, 5), 0xBB);
    EXPECT_EQ(screen.ch(29, 9), 0xBC);
    EXPECT_EQ(screen.ch(10, 9), 0xC8);
    EXPECT_EQ(screen.ch(10, 7), 0xBA);
    EXPECT_EQ(screen.ch(15, 9), 0xCD);
    EXPECT_EQ(screen.attr(10, 5), 0x1F);
    // Title of 4 characters centred: column 10 + (20 - 4) / 2.
    EXPECT_EQ(screen.text(18, 5, 4), " Hi ");
    EXPECT_EQ(screen.attr(18, 5), 0x1E);
    EXPECT_EQ(screen.text(11, 6, 18), std::string(18, ' '));
    EXPECT_EQ(screen.attr(11, 6), 0x1F);
    // Shadow: row 10 from column 11 to 30, column 30 from row 6 to 10; characters kept.
    EXPECT_EQ(screen.cell(10, 10), (Cell{0xB0, 7}));
    for (int c = 11; c <= 30; ++c)
        EXPECT_EQ(screen.cell(c, 10), (Cell{0xB0, 8})) << c;
    for (int r = 6; r <= 10; ++r)
        EXPECT_EQ(screen.cell(30, r), (Cell{0xB0, 8})) << r;
    EXPECT_EQ(screen.cell(30, 5), (Cell{0xB0, 7}));
    EXPECT_EQ(screen.cell(31, 6), (Cell{0xB0, 7}));
    (void)w;
}

TEST_F(WindowTest, EveryFrameStyleHasItsCorners)
{
    const uint8_t tl[] = {0xFE, 0xFE, 0xFE, 0xFE, 0xC2, 0xC9, 0xFE};
    const uint8_t br[] = {0xD9, 0xBC, 0xBD, 0xBE, 0xD9, 0xBC, 0xBD};
    for (int style = 0; style < 7; ++style) {
        open_shown(0, 0, 3, 5, style);
        EXPECT_EQ(screen.ch(0, 0), tl[style]) << style;
        EXPECT_EQ(screen.ch(4, 2), br[style]) << style;
        win_close();
    }
}

TEST_F(WindowTest, LongTitleIsCutAndStartsAfterTheCorner)
{
    Window* w = win_open(5, 5, 3, 10);
    win_set_title("ABCDEFGHIJKLMNOP");
    win_show();
    EXPECT_EQ(screen.text(5, 5, 10), std::string("\xFE") + "ABCDEFGH" + "\x18");
    (void)w;
}

TEST_F(WindowTest, EdgeWindowsHaveNoShadowThereAndRestoreExactly)
{
    const auto before = screen.cells();
    open_shown(70, 22, 3, 10);  // touches the right and bottom edges
    EXPECT_EQ(screen.ch(79, 24), 0xBC);
    // Nothing of the shadow shows on the screen's left side of the window.
    EXPECT_EQ(screen.cell(69, 23), (Cell{0xB0, 7}));
    win_close();
    EXPECT_EQ(screen.cells(), before);

    open_shown(70, 5, 3, 10);  // right edge only: shadow on the row below
    EXPECT_EQ(screen.attr(75, 8), 8);
    EXPECT_EQ(screen.attr(70, 8), 7);
    win_close();
    open_shown(10, 22, 3, 10);  // bottom edge only: shadow in the column to the right
    EXPECT_EQ(screen.attr(20, 23), 8);
    EXPECT_EQ(screen.attr(20, 24), 8);
    win_close();
    EXPECT_EQ(screen.cells(), before);
}

TEST_F(WindowTest, ClosingInReverseOrderRestoresTheScreen)
{
    const auto base = screen.cells();
    open_shown(5, 3, 10, 30);
    win_puts("first");
    const auto one = screen.cells();
    open_shown(20, 8, 10, 30);
    win_puts("second");
    const auto two = screen.cells();
    open_shown(10, 10, 5, 50);
    win_close();
    EXPECT_EQ(screen.cells(), two);
    win_close();
    EXPECT_EQ(screen.cells(), one);
    win_close();
    EXPECT_EQ(screen.cells(), base);
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_EQ(ui_state.bottom, nullptr);
}

TEST_F(WindowTest, ClosingAWindowUnderAnotherKeepsTheUpperOneIntact)
{
    const auto base = screen.cells();
    Window* lower = open_shown(40, 18, 4, 30);
    win_puts("lower");
    open_shown(30, 10, 10, 20);
    win_puts("upper");
    const auto upper_view = screen.text(30, 12, 20);
    win_close_window(lower);
    EXPECT_EQ(screen.text(30, 12, 20), upper_view);
    EXPECT_EQ(screen.cell(65, 20), (Cell{0xB0, 7}));  // uncovered part of the lower one is gone
    win_close();
    EXPECT_EQ(screen.cells(), base);
}

TEST_F(WindowTest, ColourRules)
{
    Window* w = win_open(0, 0, 5, 10);
    win_set_colors(slot_all, 3, 3, 0);  // foreground = background: ignored
    EXPECT_EQ(w->colors[3], 0x0F);
    win_set_colors(slot_text, 4, 6, 0x88);
    EXPECT_EQ(w->colors[3], 0xCE);
    EXPECT_EQ(w->text_attr, 0xCE);
    EXPECT_EQ(w->colors[0], 0x0F);
    ui_state.monochrome = 1;
    win_set_colors(slot_all, 4, 6, 8);  // red background in monochrome: ignored
    EXPECT_EQ(w->colors[0], 0x0F);
    win_set_colors(slot_all, 7, 0, 0);  // black on grey is allowed
    EXPECT_EQ(w->colors[0], 0x70);
    EXPECT_EQ(w->text_attr, 0x70);
}

TEST_F(WindowTest, PutsCutsAndWriteAtCountsFromTheFrame)
{
    open_shown(10, 5, 5, 10);
    win_puts("abcdefghijkl");  // 8 fit
    EXPECT_EQ(screen.text(11, 6, 9), std::string("abcdefgh") + "\xBA");
    EXPECT_EQ(ui_state.top->cursor_col, 8);
    win_goto(2, 1);
    win_printf("%d", 42);
    EXPECT_EQ(screen.text(13, 7, 2), "42");
    int col, row;
    screen_get_cursor(col, row);
    EXPECT_EQ(col, 13);
    EXPECT_EQ(row, 7);
    win_goto(9, 0);  // x must be below width - 1: ignored
    EXPECT_EQ(ui_state.top->cursor_col, 4);
    win_write_at(1, 3, 99, "xyzxyzxyzxyz");  // at most width - x - 2 = 7
    EXPECT_EQ(screen.text(11, 8, 8), std::string("xyzxyzx") + " ");
    win_write_at(2, 2, 2, "LONG");
    EXPECT_EQ(screen.text(12, 7, 3), "LO2");
}

TEST_F(WindowTest, PutcTeletypeRules)
{
    Window* w = open_shown(0, 0, 5, 12);  // interior 10 x 3
    win_type("ab\tc");
    EXPECT_EQ(screen.text(1, 1, 6), "ab  c ");
    win_type("\tdefghij");  // TAB to column 8, then 'd' 'e', the rest dropped
    EXPECT_EQ(screen.text(1, 1, 11), std::string("ab  c   de") + "\xBA");
    win_type("\nline2\nline3");
    EXPECT_EQ(w->cursor_row, 2);
    win_typef("\n%s", "line4");  // LF on the last line scrolls the interior
    EXPECT_EQ(screen.text(1, 1, 5), "line2");
    EXPECT_EQ(screen.text(1, 2, 5), "line3");
    EXPECT_EQ(screen.text(1, 3, 5), "line4");
    EXPECT_EQ(w->cursor_row, 2);
    win_putc('\r');  // CR is a glyph here
    EXPECT_EQ(screen.ch(6, 3), '\r');
}

TEST_F(WindowTest, ScrollBothPathsAndPaintLine)
{
    Window* w = open_shown(0, 0, 6, 8);
    win_set_colors(slot_text, 1, 7, 0);
    for (const char* s : {"11", "22", "33", "44"}) {
        win_puts(s);
        win_putc('\n');
    }
    // The fourth LF came on the last line and scrolled: 22 33 44 and a blank line.
    EXPECT_EQ(screen.text(1, 1, 2), "22");
    win_scroll(200);
    EXPECT_EQ(screen.text(1, 1, 2), "33");
    EXPECT_EQ(screen.text(1, 4, 2), "  ");
    EXPECT_EQ(screen.attr(1, 4), 0x17);
    win_scroll(208);
    EXPECT_EQ(screen.text(1, 1, 2), "  ");
    EXPECT_EQ(screen.text(1, 2, 2), "33");
    // With a window above it the interior is moved cell by cell, with the same result.
    win_open(30, 20, 3, 5);
    win_scroll(0);  // acts on the top window: a height below 4 takes the cell path
    win_close();
    ui_state.top = w;
    w->selected = 2;
    win_paint_line(0x70);
    EXPECT_EQ(screen.text(1, 2, 2), "33");
    EXPECT_EQ(screen.attr(1, 2), 0x70);
    EXPECT_EQ(screen.attr(6, 2), 0x70);
    EXPECT_EQ(screen.attr(7, 2), 0x0F);  // the frame is not painted
    win_clear();
    EXPECT_EQ(screen.text(1, 2, 6), std::string(6, ' '));
    EXPECT_EQ(screen.attr(1, 2), 0x17);
}

TEST_F(WindowTest, OperationsWithoutAWindowDoNothing)
{
    const auto before = screen.cells();
    win_set_frame(3);
    win_set_colors(slot_all, 1, 2, 0);
    win_set_title("x");
    win_show();
    win_puts("x");
    win_putc('x');
    win_scroll(200);
    win_clear();
    win_close();
    win_draw_frame();
    EXPECT_EQ(screen.cells(), before);
}

TEST_F(WindowTest, ScreenLevelPrimitives)
{
    EXPECT_EQ(screen.text(0, 0, 35), std::string(35, '\xB0'));
    EXPECT_EQ(screen.text(34, 0, 11), std::string("\xB0 Penmark \xB0"));
    EXPECT_EQ(screen.attr(35, 0), 0x70);
    ui_state.fill_attr = 0x1E;
    EXPECT_EQ(scr_puts(1, 2, "hello"), 5);
    EXPECT_EQ(screen.text(0, 1, 5), "hello");
    EXPECT_EQ(screen.attr(0, 1), 0x1E);
    scr_putc_attr(80, 25, 'Z', 0x4F);
    EXPECT_EQ(screen.cell(79, 24), (Cell{'Z', 0x4F}));
    scr_printf_attr(79, 3, 0x20, "%s", "cut");  // past the right edge: cut
    EXPECT_EQ(screen.text(77, 2, 3), "\xB0" "cu");
    scr_clear_rect(2, 5, 4, 6);
    EXPECT_EQ(screen.text(0, 4, 5), "\xB0   \xB0");
    EXPECT_EQ(screen.attr(1, 5), 0x1E);
    scr_puts(1, 10, "top");
    scr_puts(1, 11, "bot");
    scr_scroll_up(1, 10, 3, 11);
    EXPECT_EQ(screen.text(0, 9, 3), "bot");
    EXPECT_EQ(screen.text(0, 10, 3), "   ");
    scr_scroll_down(1, 10, 3, 11);
    EXPECT_EQ(screen.text(0, 10, 3), "bot");
    ui_state.clear_attr = 0x17;
    scr_clear();
    EXPECT_EQ(screen.cell(40, 12), (Cell{' ', 0x17}));
    int col, row;
    screen_get_cursor(col, row);
    EXPECT_EQ(col + row, 0);
    scr_backdrop(0xB0, 7, 0x70, std::string(100, 'B').c_str());
    EXPECT_EQ(screen.text(0), std::string(80, 'B'));
    cursor_hide();
    EXPECT_FALSE(screen_cursor_visible());
    cursor_show();
    EXPECT_TRUE(screen_cursor_visible());
}

TEST(WindowWide, ClampsOnA132ColumnScreen)
{
    HeadlessScreen screen(132, 50);
    Window* w = win_open(65, 46, 3, 30);
    EXPECT_EQ(w->x, 65);
    EXPECT_EQ(w->y, 46);
    win_show();
    EXPECT_EQ(screen.attr(95, 47), 8);
}

} // namespace
