/*
 * Shows the program's single status box: errors, progress notes and prompts. Each box goes through
 * status_open, which closes the previous one and records the new window in ui_state.status; the
 * callers then write the text and present the screen. A box stays up until another replaces it or
 * status_close runs. With no active screen the text goes to stderr instead.
 */
#include "ui/message_box.h"

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

Window* status_open(int x, int y, int height, int width, int background, int foreground, int extra,
                    int title_extra, const char* title)
{
    // The window keeps a pointer to its title, and a box outlives the call that made it.
    static std::string title_copy;
    // Held from closing the old box until the new one is recorded, so no other thread's box comes
    // between. status_close takes the lock again, so it must allow nesting.
    ScreenLock lock;
    status_close();
    Window* w = win_open(x, y, height, width);
    if (!w)
        return nullptr;
    // Changed only after status_close, since the old window still pointed at this string. A null
    // title becomes an empty one.
    title_copy = title ? title : "";
    win_set_frame(5);
    win_set_colors(slot_all, background, foreground, extra);
    win_set_colors(slot_title, background, foreground, title_extra);
    win_set_title(title_copy.c_str());
    win_show();
    ui_state.status = w;
    return w;
}

void error_box(const char* text)
{
    if (!text)
        text = "";
    if (!screen_active()) {
        std::fprintf(stderr, " ERROR! %s\n", text);
        clock_sleep_ms(750);
        return;
    }
    // Two columns go to the frame; the minimum of 10 just fits the 8 characters of " ERROR! ".
    const int width = std::max(10, static_cast<int>(std::strlen(text)) + 2);
    if (!status_open(50, ui_state.rows - 3, 3, width, 4, 6, 8, 0x88, " ERROR! "))
        return;
    win_puts(text);
    screen_present();
    // Holds the caller for 750 ms so the message can be read; the box itself stays open
    // afterwards.
    clock_sleep_ms(750);
}

void error_box2(const char* line1, const char* line2)
{
    if (!line1)
        line1 = "";
    if (!line2)
        line2 = "";
    if (!screen_active()) {
        std::fprintf(stderr, " ERROR! %s\n%s\n", line1, line2);
        clock_sleep_ms(750);
        return;
    }
    const int longest = static_cast<int>(std::max(std::strlen(line1), std::strlen(line2)));
    Window* w = status_open(50, ui_state.rows - 4, 4, std::max(10, longest + 2), 4, 6, 8, 0x88, " ERROR! ");
    if (!w)
        return;
    win_puts(line1);
    // Moves to the second text line by setting the cursor directly; height 4 is two lines plus the
    // frame.
    w->cursor_row = 1;
    w->cursor_col = 0;
    win_puts(line2);
    screen_present();
    clock_sleep_ms(750);
}

void printer_not_ready_box()
{
    // The string must live until error_box2 returns, as only its character pointer is passed.
    const std::string detail = " " + printer_failure() + " ";
    error_box2(" Printer not ready ", detail.c_str());
}

void status_box(const char* text)
{
    if (!text)
        text = "";
    if (!screen_active()) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    const int width = std::max(9, static_cast<int>(std::strlen(text)) + 2);
    if (!status_open(65, ui_state.rows - 4, 3, width, 3, 0, 0, 8, nullptr))
        return;
    win_puts(text);
    screen_present();
}

void status_box_titled(const char* title, const char* text)
{
    if (!title)
        title = "";
    if (!text)
        text = "";
    if (!screen_active()) {
        std::fprintf(stderr, "%s:%s\n", title, text);
        return;
    }
    // The longer of title and text decides: " Waiting " has 9 characters and " For Help to finish
    // loading " 28, so that box is 30 wide.
    const int width = static_cast<int>(std::max(std::strlen(title), std::strlen(text))) + 2;
    if (!status_open(65, ui_state.rows - 4, 3, width, 2, 0, 0, 8, title))
        return;
    win_puts(text);
    screen_present();
}

void status_box2(const char* title, const char* line1, const char* line2)
{
    if (!title)
        title = "";
    if (!line1)
        line1 = "";
    if (!line2)
        line2 = "";
    if (!screen_active()) {
        std::fprintf(stderr, "%s:%s\n%s\n", title, line1, line2);
        return;
    }
    const size_t longest = std::max({std::strlen(title), std::strlen(line1), std::strlen(line2)});
    Window* w = status_open(65, ui_state.rows - 4, 4, static_cast<int>(longest) + 2, 2, 0, 0, 8, title);
    if (!w)
        return;
    win_puts(line1);
    w->cursor_row = 1;
    w->cursor_col = 0;
    win_puts(line2);
    screen_present();
}

void status_close()
{
    // The box is one for the program; the thread that shows or closes it holds the screen.
    ScreenLock lock;
    // Closing with no box open does nothing, so callers need not check.
    if (ui_state.status)
        win_close_window(ui_state.status);
    ui_state.status = nullptr;
}

void status_wait_any()
{
    mouse_wait(0, nullptr);
    status_close();
}

// Passes 1 where status_wait_any passes 0: the key that ends the wait stays queued for whatever
// reads next, as help_show relies on at its last page.
void status_wait()
{
    mouse_wait(1, nullptr);
    status_close();
}
