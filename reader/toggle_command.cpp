/*
 * Flips the reader setting that belongs to a key and shows its new state in a status box; other
 * keys do nothing.
 */
#include "reader/command_loop.h"

#include "core/config.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"

void toggle_command(int key)
{
    switch (key) {
    case 'T':
        config.sea_dates = !config.sea_dates;
        status_box_titled(" Date type ", config.sea_dates ? " Sea " : " Fido ");
        break;
    case 160:  // Alt-D
        config.skip_deleted = config.skip_deleted ? 0 : 1;
        // The box speaks of viewing deleted messages while the setting skips them, so a set flag
        // reads OFF.
        status_box_titled(" Toggled Deleted View ", config.skip_deleted ? " OFF " : " ON ");
        break;
    case 15:  // Ctrl-O
        config.use_default_origin = !config.use_default_origin;
        status_box(config.use_default_origin ? " Always using default origin line"
                                             : " Looking up origin lines in ORIGINS.BBS ");
        break;
    case 23:  // Ctrl-W
        no_wrap_at_save = !no_wrap_at_save;
        // This flag is negative too: when it is set, wrapping is OFF.
        status_box_titled(" Toggled Wrapping ", no_wrap_at_save ? " OFF " : " ON ");
        break;
    default:
        break;
    }
}
