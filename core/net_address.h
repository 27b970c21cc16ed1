#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A FidoNet address as parse_address reads it; domain at most 36 characters, or none.
struct NetAddress {
    uint16_t zone = 0;
    uint16_t net = 0;
    uint16_t node = 0;
    uint16_t point = 0;
    std::optional<std::string> domain;
};

// The copies of an address into a header's origin or destination fields. Any address with
// zone, net, node and point (NetAddress, a configured NodeAddress, a carbon copy) goes into
// any header with orig_zone .. dest_point (a message's, a packet's).
template <class Header, class Address>
void header_set_origin(Header& h, const Address& a)
{
    h.orig_zone = a.zone;
    h.orig_net = a.net;
    h.orig_node = a.node;
    h.orig_point = a.point;
}

template <class Header, class Address>
void header_set_destination(Header& h, const Address& a)
{
    h.dest_zone = a.zone;
    h.dest_net = a.net;
    h.dest_node = a.node;
    h.dest_point = a.point;
}

// A header's origin as an address, for a copy from one header's fields to another's.
template <class Header>
NetAddress header_origin(const Header& h)
{
    return {h.orig_zone, h.orig_net, h.orig_node, h.orig_point, std::nullopt};
}
