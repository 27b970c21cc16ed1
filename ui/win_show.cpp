/*
 * Puts the current window on the screen: saves what lies beneath, blanks the inside, then draws
 * the frame and the shadow. Colours, frame and title should be set beforehand, as a second call on
 * a shown window does nothing.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_show()
{
    Window* w = ui_state.top;
    if (!w || w->shown)
        return;
    w->shown = 1;
    ScreenLock lock;
    int save_cols, save_rows;
    win_saved_extent(*w, save_cols, save_rows);
    // This must precede all drawing, shadow included, because closing the window restores these
    // cells. Rows are packed save_cols apart, the layout win_close_window reads back.
    for (int r = 0; r < save_rows; ++r)
        for (int c = 0; c < save_cols; ++c)
            w->saved[static_cast<size_t>(r) * save_cols + c] = screen_get(w->x + c, w->y + r);

    const Cell blank{' ', static_cast<uint8_t>(w->colors[slot_text])};
    for (int r = w->y + 1; r < w->y + w->height - 1; ++r)
        for (int c = w->x + 1; c < w->x + w->width - 1; ++c)
            screen_put(c, r, blank);
    win_draw_frame();

    // The shadow: the row below and the column to the right turn dark grey.
    constexpr uint8_t shadow = 8;
    const int below = w->y + w->height, right = w->x + w->width;
    const auto darken = [](int c, int r) {
        Cell cell = screen_get(c, r);  // the character stays, a message's own glyph too
        cell.attr = shadow;
        screen_put(c, r, cell);
    };
    // The shadow starts one column in and one row down; the corner cell belongs to the column
    // loop.
    if (below < ui_state.rows)
        for (int c = w->x + 1; c < w->x + w->width && c < ui_state.cols; ++c)
            darken(c, below);
    if (right < ui_state.cols)
        for (int r = w->y + 1; r <= below && r < ui_state.rows; ++r)
            darken(right, r);
}
