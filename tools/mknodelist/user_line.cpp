/*
 * Joins name and address into one line, padding the name to 36 characters or by one blank if
 * longer.
 */
#include "tools/mknodelist/mknodelist.h"

#include <algorithm>

std::string user_line(const std::string& name, const std::string& address)
{
    std::string line = name;
    line.resize(std::max<size_t>(line.size() + 1, 36), ' ');
    return line + address + "\r\n";
}
