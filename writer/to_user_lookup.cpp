/*
 * Looks up the node address that belongs to the name typed in the header form and puts it in the
 * destination fields. The address already in the form is handed to the search as its starting
 * value. The fields are written only after a successful search, so a failed one leaves the form
 * unchanged.
 */
#include "writer/header_form.h"

#include "core/error_beep.h"
#include "core/text_clean.h"
#include "nodelist/fido_user.h"
#include "nodelist/nodelist.h"
#include "platform/clock.h"
#include "ui/form.h"
#include "ui/message_box.h"

#include <cstdio>
#include <string>

void to_user_lookup(char* buffer)
{
    HeaderForm& f = header_form;
    std::string name = buffer;
    strip_leading_blanks(name);
    strip_trailing_blanks(name);
    if (name.empty())
        return;
    NodeAddress found;
    found.zone = static_cast<uint16_t>(text_atoi(f.dest_zone));
    found.net = static_cast<uint16_t>(text_atoi(f.dest_net));
    found.node = static_cast<uint16_t>(text_atoi(f.dest_node));
    found.point = static_cast<uint16_t>(text_atoi(f.dest_point));
    std::string domain = f.domain;
    strip_trailing_blanks(domain);
    found.domain = domain;
    if (FidoUserLookup(name, found) != 0) {
        error_beep();
        status_box(" Unsuccessful search ");
        clock_sleep_ms(1000);
        status_close();
        return;
    }
    // Numbers are padded with blanks to five places, so node 42 becomes "42   "; the domain below
    // is padded or cut to 36.
    std::snprintf(f.dest_node, sizeof f.dest_node, "%-5u", found.node);
    std::snprintf(f.dest_net, sizeof f.dest_net, "%-5u", found.net);
    std::snprintf(f.dest_zone, sizeof f.dest_zone, "%-5u", found.zone);
    std::snprintf(f.dest_point, sizeof f.dest_point, "%-5u", found.point);
    std::snprintf(f.domain, sizeof f.domain, "%-36.36s", found.domain.c_str());
    form_show_fields(f.window);
    // The cost of the node found, as if the node field had been left.
    if (!nodelist_index.empty())
        check_dest_node(f.dest_node);
}
