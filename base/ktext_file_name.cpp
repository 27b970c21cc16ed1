/*
 * Appends an area's KTEXT name to a directory prefix, by default msg_path.
 */
#include "base/kdata_file_name.h"

#include "core/globals.h"

#include <cstdio>

std::string ktext_file_name(uint16_t area)
{
    return ktext_file_name(msg_path, area);
}

std::string ktext_file_name(const std::string& base, uint16_t area)
{
    // Room for four digits, needed from area 4096 on (KTEXT.1000).
    char name[16];
    std::snprintf(name, sizeof name, "KTEXT.%03x", static_cast<unsigned>(area));
    return base + name;
}
