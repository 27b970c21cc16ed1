/*
 * Finds the files queued for one node under two naming schemes. The directory prefix is settled
 * first, from the configuration or the environment; the search then takes that prefix, collects
 * matches from both schemes and returns one sorted list of paths.
 */
#include "nodelist/node_tools.h"

#include "core/globals.h"
#include "core/outbound_layout.h"
#include "platform/directory_prefix_match.h"
#include "platform/env_get.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The BinkleyTerm-style list of a flavour letter (R: the request list), or null: the
// manual flavour has none.
const char* outbound_extension(char letter)
{
    switch (letter) {
    case 'C': return "CLO";
    case 'H': return "HLO";
    case 'D': return "DLO";
    case 'N': return "FLO";
    case 'R': return "REQ";
    default: return nullptr;
    }
}

}  // namespace

std::string node_outbound_prefix()
{
    std::string dir = config.outbound_dir;
    if (dir.empty())
        dir = env_get("KOUTBOUND").value_or("");
    if (dir.empty())
        return dir;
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
    // The closing dot ends the match on a whole field: C for 1:250/10 gives "C.1.250.10.0.", which
    // node 102's files do not match. The longest result is 22 characters.
    std::snprintf(prefix, sizeof prefix, "%c.%u.%u.%u.0.", letter, unsigned{zone}, unsigned{net}, unsigned{node});
    std::vector<std::string> found = directory_prefix_match(outbound, prefix);
    // The lists the export writes: "00fa0066.CLO" in the directory of the node's zone.
    if (const char* extension = outbound_extension(letter)) {
        const std::string name = outbound_node_stem(net, node) + "." + extension;
        // The cut drops the prefix's final "/", so outbound must end in one.
        const std::string dir = outbound_zone_path(outbound.substr(0, outbound.size() - 1), zone) + "/";
        // A prefix match also returns longer names; the length test keeps exact ones.
        for (const std::string& file : directory_prefix_match(dir, name))
            if (file.size() == dir.size() + name.size())
                found.push_back(file);
    }
    std::sort(found.begin(), found.end());
    return found;
}
