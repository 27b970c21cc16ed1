#include "ui/ui_state.h"
#include "ui/window.h"

#include <vector>

namespace {

// Where a shown window saved the cell at screen position (c, r), or null.
Cell* saved_cell(Window& w, int c, int r)
{
    if (!w.shown)
        return nullptr;
    int cols, rows;
    win_saved_extent(w, cols, rows);
    if (c < w.x || r < w.y || c >= w.x + cols || r >= w.y + rows)
        return nullptr;
    return &w.saved[static_cast<size_t>(r - w.y) * cols + (c - w.x)];
}

} // namespace

void win_close_window(Window* w)
{
    if (!w)
        return;
    if (w->shown) {
        w->hidden = 1;
        ScreenLock lock;
        int cols, rows;
        win_saved_extent(*w, cols, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int sc = w->x + c, sr = w->y + r;
                const Cell under = w->saved[static_cast<size_t>(r) * cols + c];
                // The lowest window above that covers the cell saved this window's image
                // there: it gets what lay under instead. Uncovered cells go on the screen.
                Cell* target = nullptr;
                for (Window* a = w->above; a && !target; a = a->above)
                    target = saved_cell(*a, sc, sr);
                if (target)
                    *target = under;
                else
                    screen_put(sc, sr, under);
            }
    }
    if (w->above)
        w->above->below = w->below;
    if (w->below)
        w->below->above = w->above;
    if (ui_state.top == w)
        ui_state.top = w->below;
    if (ui_state.bottom == w)
        ui_state.bottom = w->above;
    if (ui_state.status == w)
        ui_state.status = nullptr;
    delete w;
}
