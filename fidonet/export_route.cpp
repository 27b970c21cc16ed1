#include "fidonet/export.h"

#include "core/config.h"
#include "core/globals.h"
#include "core/net_address.h"
#include "core/outbound_layout.h"
#include "platform/directory_match.h"

#include <cctype>

namespace {

constexpr size_t area_tag_max = 133;

template <typename A, typename B>
bool same_address(const A& a, const B& b)
{
    return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point;
}

void set_address(Destination& to, const NodeAddress& a)
{
    to.zone = a.zone;
    to.net = a.net;
    to.node = a.node;
    to.point = a.point;
}

// The uplink of a zone: the first UPLINK in it, else the default (first) one.
const Uplink* zone_uplink(uint16_t zone)
{
    for (const Uplink& u : config.uplinks)
        if (u.address.zone == zone)
            return &u;
    return config.uplinks.empty() ? nullptr : &config.uplinks.front();
}

// The uplink that feeds an area: the one its address names, else the one of the zone of
// the address it is written under, else the default.
const Uplink* area_uplink(const AreaRecord& area)
{
    if (config.uplinks.empty())
        return nullptr;
    if (area.uplink_index != 0 && area.uplink_index <= config.uplinks.size())
        return &config.uplinks[area.uplink_index - 1];
    if (area.address_index != 0 && area.address_index <= config.addresses.size())
        return zone_uplink(config.addresses[area.address_index - 1].zone);
    return &config.uplinks.front();
}

// A point whose boss is this board: its mail goes into the point directory of our node.
bool our_point(const Destination& to)
{
    if (to.point == 0)
        return false;
    for (const NodeAddress& a : config.addresses)
        if (a.point == 0 && a.zone == to.zone && a.net == to.net && a.node == to.node)
            return true;
    return false;
}

// A packet of any flavour waiting for the node (or point) in the outbound.
bool has_own_packet(const Destination& to)
{
    const std::string stem = to.point != 0 ? outbound_point_stem(to.point) : outbound_node_stem(to.net, to.node);
    return !directory_match(outbound_directory(to, false) + "/", stem + ".?UT").empty();
}

// The packet's origin and password: for an uplink the board's address in its net (else
// its zone) and the uplink's password; for any other node the current address.
void set_origin(Destination& to)
{
    NodeAddress from = current_address;
    for (const Uplink& u : config.uplinks) {
        if (!same_address(u.address, to))
            continue;
        const NodeAddress* in_zone = nullptr;
        const NodeAddress* in_net = nullptr;
        for (const NodeAddress& a : config.addresses) {
            if (a.zone != u.address.zone)
                continue;
            if (!in_zone)
                in_zone = &a;
            if (!in_net && a.net == u.address.net)
                in_net = &a;
        }
        if (in_net || in_zone)
            from = in_net ? *in_net : *in_zone;
        to.password = u.password;
        break;
    }
    to.from_zone = from.zone;
    to.from_net = from.net;
    to.from_node = from.node;
    to.from_point = from.point;
}

}  // namespace

Destination export_route(MsgHeader& h, const AreaRecord& area, std::string& tag)
{
    Destination to;
    to.zone = h.dest_zone;
    to.net = h.dest_net;
    to.node = h.dest_node;
    to.point = h.dest_point;
    to.flavour = (h.attr2 & attr2_hold) ? 'H' : (h.attr & attr_crash) ? 'C' : 'O';
    tag.clear();

    if (area.attributes & (area_echo | area_alt_echo)) {
        tag = area.name.substr(0, area_tag_max);
        for (char& c : tag)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const Uplink* uplink = area_uplink(area)) {
            set_address(to, uplink->address);
        } else if (area.address_index != 0 && area.address_index <= config.addresses.size()) {
            set_address(to, config.addresses[area.address_index - 1]);
            to.point = 0;
        } else if (h.attr2 & attr2_host_rt) {
            to.node = 0;
        }
        // Echomail has no destination of its own: its header names where it went.
        header_set_destination(h, to);
    } else if (h.attr2 & attr2_host_rt) {
        to.node = 0;
        to.point = 0;
    } else if (const Uplink* uplink = zone_uplink(to.zone);
               uplink && to.flavour == 'O' && !(h.attr & (attr_file | attr_freq | attr_update_rq)) &&
               !our_point(to) && !has_own_packet(to)) {
        // Crash and hold mail, and files sent or asked for, are for the node itself; the
        // rest takes the uplink's way.
        set_address(to, uplink->address);
    }
    set_origin(to);
    return to;
}
