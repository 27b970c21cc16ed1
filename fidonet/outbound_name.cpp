/*
 * Builds the path of a destination's outbound file from its zone directory, a subdirectory for
 * points, and a stem. Asking for a name also creates its directories.
 */
#include "fidonet/export.h"

#include "core/config.h"
#include "core/outbound_layout.h"
#include "platform/directory.h"

std::string outbound_directory(const Destination& to, bool create)
{
    std::string dir = outbound_zone_path(config.outbound_dir, to.zone);
    if (create)
        directory_create(dir);  // the outbound of another zone may not be there yet
    if (to.point != 0) {
        dir += "/" + outbound_point_directory(to.net, to.node);
        if (create)
            directory_create(dir);
    }
    return dir;
}

std::string outbound_name(const Destination& to, const char* extension, bool flavoured)
{
    const std::string stem = to.point != 0 ? outbound_point_stem(to.point) : outbound_node_stem(to.net, to.node);
    std::string name = stem + "." + extension;
    // stem.size() is the dot, so flavour 'C' turns OUT into CUT; 'O' leaves the extension alone.
    if (flavoured && to.flavour != 'O')
        name[stem.size() + 1] = to.flavour;
    return outbound_directory(to, true) + "/" + name;
}
