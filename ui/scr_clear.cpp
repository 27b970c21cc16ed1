/*
 * Takes clear_attr as it stands at the call, which is why run_child sets it to 7 beforehand and
 * restores it afterwards.
 */
#include "platform/console_transcript.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

void scr_clear()
{
    ScreenLock lock;
    const Cell blank{' ', ui_state.clear_attr};
    for (int r = 0; r < ui_state.rows; ++r)
        for (int c = 0; c < ui_state.cols; ++c)
            screen_put(c, r, blank);
    screen_set_cursor(0, 0);
    console_transcript_clear();
}
