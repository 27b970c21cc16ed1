/*
 * Turns plain arguments into a Node whose index half and record half agree, except that a zone
 * line has node 0 in its record.
 */
#include "tools/mknodelist/mknodelist.h"

Node make_node(int16_t node, uint16_t net, const char* name, const char* city, const char* phone,
               uint8_t rate, uint8_t modem, uint16_t flags, uint16_t hub)
{
    Node n{node, net, {}};
    n.rec.net = net;
    n.rec.node = node == node_zone_start ? 0 : static_cast<uint16_t>(node);
    node_set_text(n.rec.name, name);
    node_set_text(n.rec.city, city);
    node_set_text(n.rec.phone, phone);
    n.rec.rate = rate;
    n.rec.modem = modem;
    n.rec.flags = flags;
    n.rec.hub = hub;
    // Node 102 costs 10 + 4 = 14; node 0 costs 0.
    n.rec.cost = static_cast<int16_t>(node > 0 ? 10 + node % 7 : 0);
    return n;
}
