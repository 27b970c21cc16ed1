/*
 * Each round looks for a key, then for the end of input, then goes through the queued clicks, and
 * calls input_wait only when none of them gave a result. A waiting key therefore wins over a click
 * that is already queued.
 */
#include "platform/input.h"
#include "ui/key_get.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

int mouse_wait(int mode, Window* window)
{
    Window* w = window ? window : ui_state.status;
    if (!w) {
        if (mode == 0)
            return key_get();
        // Exhausted input has to end this loop, since no key would come to do it.
        while (!key_ready() && !input_exhausted())
            input_wait(128);
        return 0;
    }
    const bool opened = mouse_begin();
    mouse_help_marker(*w);
    int result = 0;
    for (;;) {
        if (key_ready()) {
            result = mode == 0 ? key_get() : 0;
            break;
        }
        if (input_exhausted()) {
            result = mode == 0 ? key_get() : 0;
            break;
        }
        int code = 0;
        MouseEvent ev;
        // Clicks that translate to 0 are dropped, and the next one is tried at once.
        while (ui_state.mouse_handle != -1 && !code && input_mouse_take(ev))
            code = mouse_click_code(*w, ev);
        if (code) {
            result = code;
            break;
        }
        input_wait(128);
    }
    mouse_end(opened);
    return result;
}
