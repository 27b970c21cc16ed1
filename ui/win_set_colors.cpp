/*
 * Sets the attribute of one colour slot, or of all of them, in the current window; refused
 * combinations leave the colours unchanged.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_set_colors(int slot, int background, int foreground, int extra)
{
    Window* w = ui_state.top;
    if (!w || foreground == background)
        return;
    if (ui_state.monochrome && ((foreground != 0 && foreground != 7) || (background != 0 && background != 7)))
        return;
    // Background 3, foreground 0 and extra 8 give 48 | 0 | 8 = 56.
    const uint16_t attr = static_cast<uint16_t>(((background * 16) | foreground | extra) & 0xFF);
    if (slot == slot_all) {
        for (uint16_t& c : w->colors)
            c = attr;
    } else if (slot >= 0 && slot < 4) {
        w->colors[slot] = attr;
    } else {
        return;
    }
    // text_attr has to follow the text slot.
    w->text_attr = w->colors[slot_text];
}
