/*
 * Appends an area's KDATA name to a directory prefix, by default msg_path.
 */
#include "base/kdata_file_name.h"

#include "core/globals.h"

#include <cstdio>

std::string kdata_file_name(uint16_t area)
{
    return kdata_file_name(msg_path, area);
}

std::string kdata_file_name(const std::string& base, uint16_t area)
{
    // Three digits are a minimum: area 65535 gives KDATA.ffff, which fits.
    char name[16];
    std::snprintf(name, sizeof name, "KDATA.%03x", static_cast<unsigned>(area));
    return base + name;
}
