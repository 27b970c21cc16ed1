#include "writer/header_form.h"

#include "core/config.h"
#include "core/text_clean.h"
#include "nodelist/nodelist.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

#include <cstdio>

namespace {

uint16_t number(const char* buffer)
{
    return static_cast<uint16_t>(text_atoi(buffer));
}

bool blank(const char* buffer)
{
    for (; *buffer; ++buffer)
        if (*buffer != ' ')
            return false;
    return true;
}

// Without a nodelist index the check says so and waits until a key is pending. True when
// there is an index to look in.
bool nodelist_there()
{
    if (!nodelist_index.empty())
        return true;
    status_box(" No nodelist available. ");
    status_wait();
    return false;
}

// Shows the node in its window until a key is pending; its cost, or -1.
int show_node(uint16_t zone, uint16_t net, uint16_t node)
{
    status_close();
    const int cost = node_lookup(node_show, zone, net, node);
    mouse_wait(1, node_info_window);
    node_info_close();
    return cost;
}

}  // namespace

int check_dest_node(char* buffer)
{
    HeaderForm& f = header_form;
    if (!config.check_nodelist && !blank(buffer))
        return 0;
    if (!nodelist_there() || !header_netmail_area())
        return 0;
    const int cost = show_node(number(f.dest_zone), number(f.dest_net), number(buffer));
    std::snprintf(f.cost, sizeof f.cost, "%-5d", cost < 0 ? 0 : cost);
    if (f.cost_field)
        form_show_field(*f.cost_field, f.window);
    return 0;
}

int check_orig_node(char* buffer)
{
    HeaderForm& f = header_form;
    if (!config.check_nodelist)
        return 0;
    if (!nodelist_there() || !header_netmail_area())
        return 0;
    show_node(number(f.orig_zone), number(f.orig_net), number(buffer));
    return 0;
}
