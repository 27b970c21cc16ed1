/*
 * Works out the outbound directory and finds a node's files there by the start of their names.
 */
#include "nodelist/node_tools.h"

#include "core/globals.h"
#include "platform/directory_prefix_match.h"
#include "platform/env_get.h"

#include <cstdio>

std::string node_outbound_prefix()
{
    std::string dir = config.outbound_dir;
    if (dir.empty())
        dir = env_get("KOUTBOUND").value_or("");
    if (dir.empty())
        return dir;
    // Both "out" and "out\" become "out/".
    if (dir.back() == '\\')
        dir.back() = '/';
    else if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::vector<std::string> node_side_files(const std::string& outbound, char letter, uint16_t zone, uint16_t net,
                                         uint16_t node)
{
    char prefix[48];
    // Letter F with 1:2/3 gives "F.1.2.3.0."; the dot after the node keeps node 30 from matching.
    std::snprintf(prefix, sizeof prefix, "%c.%u.%u.%u.0.", letter, unsigned{zone}, unsigned{net}, unsigned{node});
    return directory_prefix_match(outbound, prefix);
}
