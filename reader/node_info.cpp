/*
 * Looks up the sender's node of the current message and keeps the result on screen until a key or
 * click.
 */
#include "reader/command_loop.h"

#include "base/current_header.h"
#include "nodelist/nodelist.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"

void node_info()
{
    const MsgHeader& h = current_header;
    const int cost = node_lookup(node_show, h.orig_zone, h.orig_net, h.orig_node);
    // A failed lookup swaps its open window for a notice, which the status branch below then waits
    // on.
    if (cost < 0 && node_info_window) {
        node_info_close();
        status_box_titled(" Sorry ", " Don't know him ");
    }
    if (node_info_window) {
        mouse_wait(0, node_info_window);
        node_info_close();
    } else if (ui_state.status) {
        status_wait_any();
    }
}
