/*
 * Turns a zone, net and node into two lines of text on screen. node_search moves the shared
 * cursor, node_record_read fetches the record at that index, node_info_lines formats it, and the
 * lines go to a new window or to the caller's list window. The cursor has already moved when the
 * read fails, which is how list_entry in the scanner still sees that an entry was found.
 */
#include "nodelist/nodelist.h"

#include "core/globals.h"
#include "nodelist/node_record.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

namespace {

// The " Node Info " window of mode 0, left open for the caller.
Window* open_node_info(int height)
{
    Window* win = win_open(3, ui_state.rows - 5, height, ui_state.cols - 6);
    if (!win)
        return nullptr;
    win_set_frame(3);
    win_set_title(" Node Info ");
    win_set_colors(slot_frame, 7, 0, 0);
    win_show();
    win_goto(1, 1);
    return win;
}

}  // namespace

int node_lookup(int mode, uint16_t zone, uint16_t net, uint16_t node)
{
    if (nodelist_index.empty()) {
        status_box(" No nodelist available. ");
        return -1;
    }
    // Has to come before node_search, which compares the zone as given.
    if (zone == 0)
        zone = current_address.zone;
    if (!node_search(mode, zone, net, node)) {
        if (mode == node_show && (node_info_window = open_node_info(4)))
            win_puts("                        Requested Node not found. ");
        return -1;
    }

    NodeRecord rec;
    switch (node_record_read(node_cursor, rec)) {
    case node_read_ok:
        break;
    case node_read_no_file:
        error_box(" Can't open NODELIST.DAT ");
        status_wait_any();
        return -1;
    case node_read_short:
        error_box(" Error reading record ");
        status_wait_any();
        return -1;
    }

    // The address is taken from the index and the cursor, not from the arguments: the next and
    // host modes find entries other than the node passed in.
    const NodeIndexEntry& entry = nodelist_index[node_cursor];
    const NodeInfoLines lines = node_info_lines(rec, node_cursor_zone, entry.net, static_cast<uint16_t>(entry.node));
    if (mode == node_show) {
        if (!(node_info_window = open_node_info(5)))
            return rec.cost;
    } else {
        // The list window takes the output; a status box left over it by the caller
        // (" Searching ") has done its work once the first node is found.
        if (node_list_window && ui_state.top && ui_state.top == ui_state.status &&
            ui_state.top->below == node_list_window)
            status_close();
        // win_type names no window, so nothing is printed unless the list window is on top.
        if (!node_list_window || ui_state.top != node_list_window)
            return rec.cost;
    }
    win_type("\n");
    win_type(lines.address.c_str());
    win_type("\n");
    win_type(lines.details.c_str());
    return rec.cost;
}
