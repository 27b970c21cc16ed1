/*
 * Creates a window, cuts it to the screen and makes it the top of the stack; nothing is drawn
 * until win_show.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <new>

Window* win_open(int x, int y, int height, int width)
{
    const uint16_t h = std::min<uint16_t>(static_cast<uint16_t>(height), ui_state.rows);
    const uint16_t w = std::min<uint16_t>(static_cast<uint16_t>(width), ui_state.cols);
    Window* win = new (std::nothrow) Window;
    if (!win)
        return nullptr;
    try {
        // One extra row and column hold the cells under the shadow. Allocating before the window
        // is linked leaves the stack unchanged on failure.
        win->saved.resize(static_cast<size_t>(w + 1) * (h + 1));
    } catch (const std::bad_alloc&) {
        delete win;
        return nullptr;
    }
    win->width = w;
    win->height = h;
    // Pulled back to fit: x 65 with width 20 on 80 columns becomes 60.
    win->x = std::min<uint16_t>(static_cast<uint16_t>(x), static_cast<uint16_t>(ui_state.cols - w));
    win->y = std::min<uint16_t>(static_cast<uint16_t>(y), static_cast<uint16_t>(ui_state.rows - h));
    win->below = ui_state.top;
    if (ui_state.top)
        ui_state.top->above = win;
    ui_state.top = win;
    if (!ui_state.bottom)
        ui_state.bottom = win;
    return win;
}
