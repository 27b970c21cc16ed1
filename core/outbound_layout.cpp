/*
 * Builds outbound directory and file names as plain text; nothing here touches the disk.
 */
#include "core/outbound_layout.h"

#include "core/config.h"

#include <cstdio>

std::string outbound_zone_path(const std::string& outbound, uint16_t zone)
{
    std::string dir = outbound;
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    // Without configured addresses the zone asked for counts as the home zone and gets no suffix.
    const uint16_t home_zone = config.addresses.empty() ? zone : config.addresses.front().zone;
    if (zone != home_zone) {
        char suffix[8];
        // Zone 26 gives ".01a"; three digits are a minimum, so zone 4096 gives ".1000".
        std::snprintf(suffix, sizeof suffix, ".%03x", zone);
        dir += suffix;
    }
    return dir;
}

std::string outbound_node_stem(uint16_t net, uint16_t node)
{
    char stem[12];
    // Net 5020 and node 1042 give "139c0412".
    std::snprintf(stem, sizeof stem, "%04x%04x", net, node);
    return stem;
}

std::string outbound_point_directory(uint16_t net, uint16_t node)
{
    return outbound_node_stem(net, node) + ".pnt";
}

std::string outbound_point_stem(uint16_t point)
{
    char stem[12];
    std::snprintf(stem, sizeof stem, "%08x", point);
    return stem;
}
