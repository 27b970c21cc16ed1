/*
 * Shows one line of text in the status box and leaves it open, or writes it to standard error when
 * no screen is active.
 */
#include "ui/message_box.h"

#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void status_box(const char* text)
{
    if (!text)
        text = "";
    if (!screen_active()) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    // Two columns go to the frame: 12 characters make a width of 14.
    const int width = std::max(9, static_cast<int>(std::strlen(text)) + 2);
    if (!status_open(65, ui_state.rows - 4, 3, width, 3, 0, 0, 8, nullptr))
        return;
    win_puts(text);
    screen_present();
}
