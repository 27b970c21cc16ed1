#include "ui/ui_state.h"
#include "ui/window.h"

void win_draw_shadow(const Window& w)
{
    // The row below and the column to the right turn dark grey, characters kept.
    constexpr uint8_t shadow = 8;
    ScreenLock lock;
    const int below = w.y + w.height, right = w.x + w.width;
    const auto darken = [](int c, int r) {
        Cell cell = screen_get(c, r);  // the character stays, a message's own glyph too
        cell.attr = shadow;
        screen_put(c, r, cell);
    };
    if (below < ui_state.rows)
        for (int c = w.x + 1; c < w.x + w.width && c < ui_state.cols; ++c)
            darken(c, below);
    if (right < ui_state.cols)
        for (int r = w.y + 1; r <= below && r < ui_state.rows; ++r)
            darken(right, r);
}
