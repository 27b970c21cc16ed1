/*
 * Paints the bottom screen row with the help hint, new-message position, message count and area
 * number.
 */
#include "reader/reader_loop.h"

#include "core/config.h"
#include "core/globals.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <string>

void reader_status_line(uint16_t highest_seen)
{
    const int rows = ui_state.rows, cols = ui_state.cols;
    // Background goes in the high four bits: background 1 with foreground 15 gives 0x1F.
    const int attr = (config.stat_back << 4 | config.stat_fore) & 0xFF;
    char line[128];
    // With 50 messages and 40 seen, the first new one is #41.
    if (msg_count > highest_seen)
        std::snprintf(line, sizeof line, "< F1=help /=menu -- New @ #%-5u -- %-5u msgs -- Area #%-4u ",
                      highest_seen + 1u, msg_count, current_area);
    else
        std::snprintf(line, sizeof line, "< F1=help /=menu -- No New msgs  -- %-5u msgs -- Area #%-4u ", msg_count,
                      current_area);
    // Blanks first, since a shorter text would leave old characters behind it.
    const std::string blank(static_cast<size_t>(cols), ' ');
    scr_puts_attr(1, rows, blank.c_str(), attr);
    scr_puts_attr(1, rows, line, attr);
    scr_puts_attr(cols, rows, ">", attr);
}
