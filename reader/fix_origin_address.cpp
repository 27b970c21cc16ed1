#include "reader/command_loop.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/area_record.h"
#include "core/globals.h"
#include "core/net_address.h"
#include "core/parse_address.h"
#include "reader/reader_state.h"

namespace {

// Reads the address into the origin of current_header; a text that holds no address
// leaves it as it was. Returns the domain found.
std::string take_address(const std::string& text)
{
    MsgHeader& h = current_header;
    NetAddress a = header_origin(h);
    const char* cursor = text.c_str();
    parse_address(cursor, a, nullptr);
    header_set_origin(h, a);
    return a.domain ? a.domain->substr(0, orig_domain_max) : std::string();
}

}  // namespace

void fix_origin_address(std::string_view text)
{
    MsgHeader& h = current_header;
    const MsgHeader before = h;

    std::string msgid;
    if (thread_start != 0) {
        msgid = kludge_value(text, "MSGID:", kludge_value_max);
    } else {
        last_msgid = kludge_value(text, "MSGID:", kludge_value_max);
        last_reply = kludge_value(text, "REPLY:", kludge_value_max);
        msgid = last_msgid;
    }
    std::string origin;
    if (!msgid.empty()) {
        orig_domain = take_address(msgid);
    } else if (current_area_rec && (current_area_rec->attributes & (area_echo | area_alt_echo)) &&
               origin_line_address(text, origin)) {
        orig_domain = take_address(origin);
    }
    if (h.orig_zone == 0)
        h.orig_zone = current_address.zone;
    if (orig_domain.empty())
        orig_domain = current_address.domain.substr(0, orig_domain_max);

    // A header whose zone was missing is stored with the address found; one that had a
    // zone is corrected in memory only.
    const bool changed = before.orig_zone != h.orig_zone || before.orig_net != h.orig_net ||
                         before.orig_node != h.orig_node || before.orig_point != h.orig_point;
    if (before.orig_zone == 0 && changed) {
        const NetAddress found = header_origin(h);
        msg_update_header([&](MsgHeader& stored) { header_set_origin(stored, found); });
    }
}
