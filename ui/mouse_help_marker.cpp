/*
 * Uses column x + width / 2, the same spot mouse_click_code tests: 40 for width 80 at x 0.
 */
#include "platform/screen.h"
#include "ui/mouse.h"
#include "ui/window.h"

void mouse_help_marker(const Window& w)
{
    if (mouse_help_available())
        screen_put(w.x + w.width / 2, w.y + w.height - 1, Cell{'?', static_cast<uint8_t>(w.colors[slot_frame])});
}
