#include "reader/command_loop.h"

#include "base/current_header.h"
#include "reader/message_display.h"
#include "reader/reader_update_header.h"

void toggle_tagged()
{
    // The tag the screen shows is turned over; a failed write (shown in its box) changes nothing.
    const bool tag = !(current_header.attr2 & attr2_tagged);
    reader_update_header([tag](MsgHeader& h) {
        h.attr2 = static_cast<uint16_t>(tag ? h.attr2 | attr2_tagged : h.attr2 & ~attr2_tagged);
    });
    draw_header(false);
    draw_header_names();
}
