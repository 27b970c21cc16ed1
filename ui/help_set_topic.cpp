/*
 * Decides which topic F1 will show and where its window goes, with a bounded wait for the loader
 * thread. Once the index is loaded, a key is looked up at once; until then it is parked with the
 * window corner in the shared state, and help_show passes it to help_select_topic later.
 */
#include "platform/bell_ring.h"
#include "platform/clock.h"
#include "platform/critical_section.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/message_box.h"

#include <cstring>

bool help_wait_for_loader()
{
    HelpState& h = help_state();
    // Only a loader still at work is worth waiting for, and only the first time.
    if (!h.loaded && h.waits == 0 && h.loading) {
        status_box_titled(" Waiting ", " For Help to finish loading ");
        // Ten sleeps of 500 ms make the five seconds. After a timeout waits stays at 10, so later
        // calls answer at once.
        while (!h.loaded && h.waits < 10) {
            clock_sleep_ms(500);
            ++h.waits;
        }
        status_close();
    }
    return h.loaded;
}

// help_key must not be null here; help_set_topic filters that out. "AB" is compared as "AB" plus
// six blanks, just as the loader pads its keys.
void help_select_topic(int x, int y, const char* help_key)
{
    HelpState& h = help_state();
    char want[9];
    size_t i = 0;
    for (; i < 8 && help_key[i]; ++i)
        want[i] = help_key[i];
    for (; i < 8; ++i)
        want[i] = ' ';
    want[8] = '\0';
    // Cleared only after the copy into want: help_show passes pending itself as help_key, and
    // clearing it first would leave nothing to look up.
    h.pending[0] = '\0';
    h.topic_available = false;
    for (int t = 0; t < h.topic_count; ++t) {
        if (std::memcmp(h.topics[t].key, want, 8) == 0) {
            h.topic_available = true;
            h.selected = t;
            break;
        }
    }
    h.x = x;
    h.y = y;
}

void help_set_topic(int x, int y, const char* help_key)
{
    HelpState& h = help_state();
    if (!help_key || !*help_key) {
        h.topic_available = false;
        h.pending[0] = '\0';
        return;
    }
    if (!help_wait_for_loader()) {
        h.topic_available = false;
        std::strncpy(h.pending, help_key, 8);
        h.pending[8] = '\0';
        h.x = x;
        h.y = y;
        bool known;
        {
            // The loader writes file_name inside the same critical section, so the string is never
            // read half-written.
            CriticalGuard guard;
            known = !h.file_name.empty();
        }
        if (known)
            bell_ring();
        return;
    }
    help_select_topic(x, y, help_key);
}
