/*
 * Steps the last two letters of a name in place, so "az" becomes "ba"; "zz" or a name under two
 * characters gives false.
 */
#include "uucode/b7e.h"

bool next_part_suffix(std::string& name)
{
    std::size_t n = name.size();
    if (n < 2 || (name[n - 2] == 'z' && name[n - 1] == 'z'))
        return false;
    if (name[n - 1] == 'z') {
        name[n - 1] = 'a';
        ++name[n - 2];
    } else {
        ++name[n - 1];
    }
    return true;
}
