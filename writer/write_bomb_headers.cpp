/*
 * Writes one header for each node of a net, all pointing at the one text already stored, by
 * walking the nodelist index from the net's first node. It returns the number written, 0 if the
 * net isn't found, or -1 when a write fails, even if earlier headers went out.
 */
#include "writer/replies.h"

#include "base/base_retry.h"
#include "base/base_writer.h"
#include "nodelist/nodelist.h"
#include "ui/message_box.h"

#include <cstdio>

int write_bomb_headers(BaseWriter& base, MsgHeader& header, BombTarget target, uint16_t& number)
{
    const std::optional<uint32_t> first = bomb_first_node(target);
    if (!first) {
        error_box(" Lost it in the sun... ");
        status_wait_any();
        return 0;
    }
    // The first copy goes where the save locked the end of KDATA, every later one at the
    // end locked afresh.
    int written = 0;
    uint16_t zone = target.zone;
    for (uint32_t i = *first; i < nodelist_index.size(); ++i) {
        const NodeIndexEntry& e = nodelist_index[i];
        if (e.node == node_zone_start) {
            // A zone entry carries its zone number in the net field.
            zone = e.net;
            continue;
        }
        // The nodes of a net must stand together in the index, as the first entry outside it ends
        // the run.
        if (zone != target.zone || e.net != target.net)
            break;
        char text[48];
        std::snprintf(text, sizeof text, " Bombing %u:%u/%u... ", zone, e.net, static_cast<uint16_t>(e.node));
        status_box(text);
        header.dest_zone = zone;
        header.dest_net = e.net;
        header.dest_node = static_cast<uint16_t>(e.node);
        if (base.append_header(header, number, lock_retry_rule) != 0)
            return -1;
        ++written;
    }
    return written;
}
