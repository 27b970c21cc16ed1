#include "reader/command_loop.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "reader/message_display.h"

void toggle_tagged()
{
    // The tag the screen shows is turned over; a failed write (shown in its box) changes nothing.
    const bool tag = !(current_header.attr2 & attr2_tagged);
    msg_update_header([tag](MsgHeader& h) {
        h.attr2 = static_cast<uint16_t>(tag ? h.attr2 | attr2_tagged : h.attr2 & ~attr2_tagged);
    });
    draw_header(false);
}
