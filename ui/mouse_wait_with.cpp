/*
 * Runs the same loop as mouse_wait, except that the caller's function gives each press its meaning
 * and a key is consumed.
 */
#include "platform/input.h"
#include "ui/key_get.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"

int mouse_wait_with(const Window* marker_window, const std::function<int(const MouseEvent&)>& translate)
{
    const bool opened = mouse_begin();
    if (marker_window)
        mouse_help_marker(*marker_window);
    int result = 0;
    for (;;) {
        // At the end of input key_get still supplies the result, so the loop cannot run on without
        // a source.
        if (key_ready() || input_exhausted()) {
            result = key_get();
            break;
        }
        MouseEvent ev;
        while (ui_state.mouse_handle != -1 && !result && input_mouse_take(ev))
            result = translate(ev);
        if (result)
            break;
        input_wait(128);
    }
    mouse_end(opened);
    return result;
}
