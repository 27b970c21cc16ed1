#include "fidonet/export.h"

#include "core/config.h"
#include "platform/directory.h"
#include "platform/directory_match.h"

#include <cstdio>

std::string outbound_root()
{
    std::string dir = config.outbound_dir;
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string outbound_zone_directory(uint16_t zone)
{
    std::string dir = outbound_root();
    const uint16_t home_zone = config.addresses.empty() ? zone : config.addresses.front().zone;
    if (zone != home_zone) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%03x", zone);
        dir += suffix;
        directory_create(dir);
    }
    return dir;
}

std::string outbound_name(const Destination& to, const char* extension, bool flavoured)
{
    char name[16];
    std::snprintf(name, sizeof name, "%04x%04x.%s", to.net, to.node, extension);
    if (flavoured && to.flavour != 'O')
        name[9] = to.flavour;
    return outbound_zone_directory(to.zone) + "/" + name;
}
