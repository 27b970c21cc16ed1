/*
 * Fills the screen and writes the banner under one lock, so the two are drawn as a unit; the
 * console transcript is cleared even when there is no banner.
 */
#include "platform/console_transcript.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cstring>

void scr_backdrop(int ch, int attr, int banner_attr, const char* banner)
{
    ScreenLock lock;
    const Cell fill{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)};
    for (int r = 0; r < ui_state.rows; ++r)
        for (int c = 0; c < ui_state.cols; ++c)
            screen_put(c, r, fill);
    console_transcript_clear();
    if (!banner)
        return;
    // Cutting to the screen width first keeps start from going negative. A banner of 21 characters
    // on 80 columns starts at column 29.
    const int n = static_cast<int>(std::min<size_t>(std::strlen(banner), ui_state.cols));
    const int start = (ui_state.cols - n) / 2;
    for (int i = 0; i < n; ++i)
        screen_put(start + i, 0, Cell{static_cast<uint8_t>(banner[i]), static_cast<uint8_t>(banner_attr)});
}
