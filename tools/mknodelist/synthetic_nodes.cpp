/*
 * Generates a nodelist of exactly count entries by stepping zone, net and node like the wheels of
 * a counter.
 */
#include "tools/mknodelist/mknodelist.h"

#include <cstdio>

// Synthetic nodelist of count entries: zones of up to 1000 nets of up to 50 nodes.
std::vector<Node> synthetic_nodes(uint32_t count)
{
    std::vector<Node> v;
    v.reserve(count);
    uint16_t zone = 0, net = 0;
    int16_t node = 0;
    while (v.size() < count) {
        // Net 1000 ends zone 1 and zone 2 starts at net 1001; this must be tested before the plain
        // change of net.
        if (net == 0 || (node == 50 && net % 1000 == 0)) {
            ++zone;
            net = static_cast<uint16_t>(zone * 1000 - 999);
            node = -1;
            v.push_back(make_node(node_zone_start, zone, "Zone Coordinator", "Zone City", "1-555-0000", 32, 0, node_zc));
            continue;
        }
        if (node == 50) {
            ++net;
            // The increment below makes this 0, the host.
            node = -1;
        }
        ++node;
        char name[34];
        std::snprintf(name, sizeof name, "System %u:%u/%d", unsigned{zone}, unsigned{net}, node);
        v.push_back(make_node(node, net, name, "Somewhere", "1-555-0199", 32, modem_v32,
                              node == 0 ? node_host : 0));
    }
    return v;
}
