/*
 * Looks up the destination or origin node as it now stands in the form's buffers, even if not yet
 * saved, and puts the resulting cost into the cost field. The node information stays up until the
 * next wait ends, and then both boxes are closed.
 */
#include "writer/header_form.h"

#include "core/text_clean.h"
#include "nodelist/nodelist.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

#include <cstdio>

void header_node_lookup()
{
    HeaderForm& f = header_form;
    if (nodelist_index.empty()) {
        status_box(" No nodelist available. ");
        status_wait();
        return;
    }
    status_box(" [D]estination or [O]rigin node? [D] ");
    int key = mouse_wait(0, nullptr);
    // Makes 'o' and 'O' the same answer. Any key other than O means the destination.
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    const bool origin = key == 'O';
    const auto number = [](const char* buffer) { return static_cast<uint16_t>(text_atoi(buffer)); };
    const int cost = origin ? node_lookup(node_show, number(f.orig_zone), number(f.orig_net), number(f.orig_node))
                            : node_lookup(node_show, number(f.dest_zone), number(f.dest_net), number(f.dest_node));
    std::snprintf(f.cost, sizeof f.cost, "%-5d", cost);
    // A negative cost becomes 0: -1 is first written as "-1   ", and its leading minus sign is
    // what is tested here.
    if (f.cost[0] == '-')
        std::snprintf(f.cost, sizeof f.cost, "0");
    if (f.cost_field)
        form_show_field(*f.cost_field, f.window);
    mouse_wait(0, node_info_window);
    node_info_close();
    status_close();
}
