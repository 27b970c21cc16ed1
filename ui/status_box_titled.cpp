/*
 * Shows a titled status box with one line of text and leaves it open, or writes both to standard
 * error when no screen is active.
 */
#include "ui/message_box.h"

#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    // The longer text sets the width, plus two frame columns.
    const int width = static_cast<int>(std::max(std::strlen(title), std::strlen(text))) + 2;
    if (!status_open(65, ui_state.rows - 4, 3, width, 2, 0, 0, 8, title))
        return;
    win_puts(text);
    screen_present();
}
