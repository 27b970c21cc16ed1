#include "ui/message_box.h"

#include "platform/clock.h"
#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    w->cursor_row = 1;
    w->cursor_col = 0;
    win_puts(line2);
    screen_present();
    clock_sleep_ms(750);
}
