/*
 * Shows an error for 750 ms, in a box near the bottom of the screen or, with no active screen, on
 * stderr. The caller is held up meanwhile.
 */
#include "ui/message_box.h"

#include "platform/clock.h"
#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void error_box(const char* text)
{
    if (!text)
        text = "";
    if (!screen_active()) {
        std::fprintf(stderr, " ERROR! %s\n", text);
        clock_sleep_ms(750);
        return;
    }
    const int width = std::max(10, static_cast<int>(std::strlen(text)) + 2);
    if (!status_open(50, ui_state.rows - 3, 3, width, 4, 6, 8, 0x88, " ERROR! "))
        return;
    win_puts(text);
    // Brings the text to the screen before the pause begins.
    screen_present();
    clock_sleep_ms(750);
}
