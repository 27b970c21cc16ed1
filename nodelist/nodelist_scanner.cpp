#include "nodelist/node_tools.h"

#include "core/globals.h"
#include "core/text_clean.h"
#include "nodelist/nodelist.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>

namespace {

// The entry buffers keep their contents between calls.
char zone_text[6] = "";
char net_text[6] = "";

// The zone and net to list, or false for ESC.
bool ask_zone_net(uint16_t& zone, uint16_t& net)
{
    if (text_atoi(zone_text) == 0) {
        std::snprintf(zone_text, sizeof zone_text, "%u", unsigned{current_address.zone});
        std::snprintf(net_text, sizeof net_text, "%u", unsigned{current_address.net});
    }
    Window* w = win_open(4, ui_state.rows - 7, 5, 31);
    if (!w)
        return false;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Nodelist Scanner ");
    win_show();
    form_label(0, 0, w, " F10 to list or ESC to abort");
    form_label(1, 1, w, "Zone:");
    form_label(1, 2, w, "Net:");
    if (FormField* f = form_add_field(7, 1, 'N', zone_text, "_____", w))
        form_set_help(40, 6, "zone      ", f);
    if (FormField* f = form_add_field(7, 2, 'N', net_text, "_____", w))
        form_set_help(40, 5, "net       ", f);
    form_pad_fields(w);
    const bool accepted = form_run_until(w, [&] {
        const int64_t z = text_atoi(zone_text), n = text_atoi(net_text);
        if (z >= 1 && z <= 65535 && n >= 0 && n <= 65533) {
            zone = static_cast<uint16_t>(z);
            net = static_cast<uint16_t>(n);
            return FormCheck::accept;
        }
        error_box(" Invalid value(s)...zone = 1-65535, net = 0-65533 ");
        status_wait_any();
        return FormCheck::again;
    }) == key_f10;
    form_trim_fields(w);
    form_free(w);
    win_close();
    return accepted;
}

// Lists one entry with node_lookup; true when there was one (also when its record could
// not be read, which node_lookup reports). node_lookup's -1 is also the cost of a node
// whose cost is -1, so the cursor tells whether an entry was found.
bool list_entry(int mode, uint16_t zone, uint16_t net)
{
    const uint32_t before = node_cursor;
    if (mode == node_list_next || mode == node_list_next_host) {
        node_lookup(mode, zone, net, 0);
        return node_cursor != before;
    }
    node_cursor = nodelist_count();  // an index no entry has: a find always moves it
    node_lookup(mode, zone, net, 0);
    if (node_cursor != nodelist_count())
        return true;
    node_cursor = before;
    return false;
}

}  // namespace

void nodelist_scanner()
{
    if (nodelist_index.empty()) {
        status_box(" No nodelist available. ");
        status_wait();
        return;
    }
    uint16_t zone = 0, net = 0;
    if (!ask_zone_net(zone, net))
        return;

    Window* list = win_open(0, 0, ui_state.rows, ui_state.cols);
    if (!list)
        return;
    win_set_frame(1);
    win_set_title(" NodeList ");
    win_show();
    node_list_window = list;
    status_box(" Searching ");

    const bool by_net = net != 0;
    if (by_net)
        status_close();
    const int first_mode = by_net ? node_list : node_list_hosts;
    const int next_mode = by_net ? node_list_next : node_list_next_host;
    // Two lines per entry; the list pauses once a page is full (at any screen height).
    int lines = 2;
    if (list_entry(first_mode, zone, net)) {
        while (list_entry(next_mode, zone, net)) {
            lines += 2;
            if (lines >= ui_state.rows - 3) {
                status_box("More? (Y-n)");
                int key = mouse_wait(0, nullptr);
                if (key >= 'a' && key <= 'z')
                    key -= 'a' - 'A';
                status_close();
                if (key == 'S' || key == 'N' || key == key_esc)
                    break;
                lines = 0;
            }
        }
    }
    status_box_titled(" Okay ", " Complete ");
    if (by_net)
        mouse_wait(0, nullptr);
    else
        status_wait();
    status_close();
    node_list_window = nullptr;
    win_close_window(list);
}
