/*
 * Tries KPATH only when the search along PATH returns an empty name.
 */
#include "core/find_on_path.h"

#include "platform/path_search.h"

std::string find_on_path(const std::string& name)
{
    std::string found = path_search(name, "PATH");
    if (found.empty())
        found = path_search(name, "KPATH");
    return found;
}
