/*
 * Gives the configured inbound directory with forward slashes and a closing separator; an empty
 * setting stays empty.
 */
#include "fidonet/import.h"

#include "core/config.h"

std::string inbound_directory()
{
    std::string dir = config.inbound_dir;
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    if (!dir.empty() && dir.back() != '/' && dir.back() != ':')
        dir += '/';
    return dir;
}
