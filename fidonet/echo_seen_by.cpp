#include "fidonet/export.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// "net/node node net/node": sorted, each net written once before its first node.
std::string net_node_list(std::vector<std::pair<uint16_t, uint16_t>> nodes)
{
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    std::string out;
    uint32_t last_net = 0x10000;
    for (const auto& [net, node] : nodes) {
        out += ' ';
        if (net != last_net)
            out += std::to_string(net) + '/';
        out += std::to_string(node);
        last_net = net;
    }
    return out;
}

}  // namespace

std::string echo_seen_by(const Destination& to)
{
    // SEEN-BY and PATH hold net/node only: a point is known there by its boss's address.
    const std::pair<uint16_t, uint16_t> self{to.from_net, to.from_node}, uplink{to.net, to.node};
    std::string lines = "SEEN-BY:" + net_node_list({self, uplink}) + "\r";
    if (to.from_point == 0)
        lines += "\x01PATH:" + net_node_list({self}) + "\r";
    return lines;
}
