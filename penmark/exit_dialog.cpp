#include "penmark/startup.h"

#include "core/error_beep.h"
#include "core/globals.h"
#include "platform/bell_ring.h"
#include "platform/clock.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"

#include <cstdio>

namespace {

// "Wait then Exit": the screen is the user's wait now; the box shows the count whenever
// it changes, once a second, until the last worker is done.
void wait_for_workers()
{
    screen_sem.set();
    unsigned shown = 0;
    for (unsigned count = bg_thread_count; count != 0; count = bg_thread_count) {
        if (count != shown) {
            char text[64];
            std::snprintf(text, sizeof text, " For %u background thread%s to finish ", count, count == 1 ? "" : "s");
            status_box_titled(" Waiting ", text);
            shown = count;
        }
        clock_sleep_ms(1000);
    }
}

}  // namespace

bool exit_dialog()
{
    // The rising and falling nine-tone chirp is one bell on a terminal.
    bell_ring();
    help_set_topic(0, 0, "threadquit");
    static const char* const items[] = {" Continue reading ", " Wait then Exit ", " Exit now ", nullptr};
    for (;;) {
        const unsigned count = bg_thread_count;
        char title[64];
        std::snprintf(title, sizeof title, " %u Background thread%s still running ", count, count == 1 ? "" : "s");
        switch (menu_select(1, "CWE", items, title)) {
        case 'C':
            return false;
        case 'W':
            wait_for_workers();
            return true;
        case 'E':
            return true;
        default:
            error_beep();
            if (bg_thread_count == 0)
                return true;
            break;
        }
    }
}
