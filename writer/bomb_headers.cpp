#include "writer/replies.h"

#include "nodelist/nodelist.h"

std::vector<MsgHeader> bomb_headers(const MsgHeader& header, BombTarget target)
{
    std::vector<MsgHeader> copies;
    const std::optional<uint32_t> first = bomb_first_node(target);
    if (!first)
        return copies;
    // Zone entries met on the way end the run at the next node.
    uint16_t zone = target.zone;
    for (uint32_t i = *first; i < nodelist_index.size(); ++i) {
        const NodeIndexEntry& e = nodelist_index[i];
        if (e.node == node_zone_start) {
            zone = e.net;
            continue;
        }
        if (zone != target.zone || e.net != target.net)
            break;
        MsgHeader& h = copies.emplace_back(header);
        h.dest_zone = zone;
        h.dest_net = e.net;
        h.dest_node = static_cast<uint16_t>(e.node);
    }
    return copies;
}
