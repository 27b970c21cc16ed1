/*
 * Walks the index in memory, taking the zone from the zone-start entries it passes, and moves the
 * shared cursor only on a match. The two next modes go on from the cursor, so they rely on an
 * earlier find.
 */
#include "nodelist/nodelist.h"

bool node_search(int mode, uint16_t zone, uint16_t net, uint16_t node)
{
    const uint32_t count = nodelist_count();
    if (mode == node_list_next) {
        // Only the single entry after the cursor, and only within the same zone and net.
        const uint32_t next = node_cursor + 1;
        if (next >= count || node_cursor_zone != zone)
            return false;
        const NodeIndexEntry& e = nodelist_index[next];
        // A zone start holds its zone in net: after net 2, the start of zone 2 would pass the net
        // test alone.
        if (e.node == node_zone_start || e.net != net)
            return false;
        node_cursor = next;
        return true;
    }

    uint32_t i = 0;
    uint16_t in_zone = 0;
    if (mode == node_list_next_host) {
        i = node_cursor + 1;
        in_zone = node_cursor_zone;
    } else if (mode != node_show && mode != node_list && mode != node_list_hosts) {
        return false;
    }
    const bool hosts = mode == node_list_hosts || mode == node_list_next_host;
    for (; i < count; ++i) {
        const NodeIndexEntry& e = nodelist_index[i];
        if (e.node == node_zone_start) {
            in_zone = e.net;
            continue;
        }
        if (in_zone != zone)
            continue;
        // The index node is signed; the cast lets a stored -1 match 65535.
        if (hosts ? e.node == 0 : (e.net == net && static_cast<uint16_t>(e.node) == node)) {
            node_cursor = i;
            node_cursor_zone = in_zone;
            return true;
        }
    }
    return false;
}
