/*
 * Turns mouse presses into key codes, so that menus and boxes can treat a click like a key. A wait
 * opens the mouse if needed, then looks for a key first and a press second, pausing between
 * rounds, and finally undoes what it opened. The handle and pointer count in ui_state are shared
 * by nested waits, so each mouse_begin needs a mouse_end that is given the flag it returned.
 */
#include "ui/mouse.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/ui_state.h"
#include "ui/window.h"

int mouse_wait(int mode, Window* window)
{
    Window* w = window ? window : ui_state.status;
    if (!w) {
        if (mode == 0)
            return key_get();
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
        // No more input can come, so without this exit the loop would not end.
        if (input_exhausted()) {
            result = mode == 0 ? key_get() : 0;
            break;
        }
        int code = 0;
        MouseEvent ev;
        // Stops at the first press that means something, leaving later ones for the next wait;
        // presses with code 0 are dropped. With the mouse closed only keys are served.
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

int mouse_wait_with(const Window* marker_window, const std::function<int(const MouseEvent&)>& translate)
{
    const bool opened = mouse_begin();
    if (marker_window)
        mouse_help_marker(*marker_window);
    int result = 0;
    for (;;) {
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

bool mouse_begin()
{
    bool opened = false;
    // A nested wait finds the handle set and returns false, so its mouse_end leaves the mouse open
    // for the outer wait.
    if (ui_state.mouse_handle == -1 && input_mouse_open()) {
        ui_state.mouse_handle = 0;
        opened = true;
    }
    if (ui_state.mouse_handle != -1)
        pointer_show();
    return opened;
}

void mouse_end(bool opened)
{
    if (ui_state.mouse_handle == -1)
        return;
    pointer_hide();
    if (opened) {
        input_mouse_close();
        ui_state.mouse_handle = -1;
        ui_state.pointer_count = 0;
    }
}

void mouse_help_marker(const Window& w)
{
    // Must be the same cell that mouse_click_code tests: a window at x 28, 26 wide, has its marker
    // in column 41.
    if (mouse_help_available())
        screen_put(w.x + w.width / 2, w.y + w.height - 1, Cell{'?', static_cast<uint8_t>(w.colors[slot_frame])});
}

bool mouse_help_available()
{
    return ui_state.help_callback && ui_state.help_key != 0 && !ui_state.in_help;
}

void mouse_run_help()
{
    if (!ui_state.help_callback)
        return;
    // Set before the callback runs, so that waits inside help neither draw the marker nor start
    // help a second time.
    ui_state.in_help = 1;
    const bool shown = ui_state.pointer_count > 0;
    if (shown)
        pointer_hide();
    ui_state.help_callback();
    if (shown)
        pointer_show();
    ui_state.in_help = 0;
}

void mouse_flash(int col, int row)
{
    const Cell cell = screen_get(col, row);
    // Inverts every bit: 'A' (0x41) with attribute 0x07 shows as 0xBE with 0xF8.
    screen_put(col, row, Cell{static_cast<uint8_t>(~cell.ch), static_cast<uint8_t>(~cell.attr)});
    screen_present();
    clock_sleep_ms(80);
    screen_put(col, row, cell);
    screen_present();
}

int mouse_click_code(const Window& w, const MouseEvent& ev)
{
    // Buttons 2 and 3 count anywhere on the screen; only button 1 depends on the position.
    if (ev.button == 2)
        return key_esc;
    if (ev.button == 3)
        return key_pgdn;
    if (ev.button != 1)
        return 0;
    mouse_flash(ev.col, ev.row);
    const int c = ev.col, r = ev.row;
    const int left = w.x, top = w.y, right = w.x + w.width - 1, bottom = w.y + w.height - 1;
    if (c < left || c > right || r < top || r > bottom)
        return 0;
    // Corners come before the edges, since each corner also lies on two edges.
    if (c == left && r == top)
        return key_esc;
    if (c == right && r == top)
        return key_pgup;
    if (c == left && r == bottom)
        return key_pgdn;
    if (c == right && r == bottom)
        return key_enter;
    // Tested before the bottom edge, which would otherwise take the press as key_down. With no
    // help set up the spot gives F1; while help runs it gives nothing.
    if (r == bottom && c == w.x + w.width / 2) {
        if (!ui_state.help_callback || ui_state.help_key == 0)
            return key_f1;
        if (!ui_state.in_help)
            mouse_run_help();
        return 0;
    }
    if (r == top)
        return key_up;
    if (r == bottom)
        return key_down;
    if (c == left)
        return key_left;
    if (c == right)
        return key_right;
    // Inside the frame the character itself is the key. mouse_flash has already put the cell back,
    // so this reads the real one.
    const uint8_t ch = screen_get(c, r).ch;
    if (ch == ' ' || ch == 0)
        return 0;
    // '3' gives key_f1 + 2, which relies on the codes of F1 to F9 being consecutive.
    if (ch >= '1' && ch <= '9')
        return key_f1 + (ch - '1');
    if (ch == '0')
        return key_f10;
    return ch;
}

void pointer_show()
{
    if (ui_state.pointer_count < 32767)
        ++ui_state.pointer_count;
}

void pointer_hide()
{
    if (ui_state.pointer_count > 0)
        --ui_state.pointer_count;
}
