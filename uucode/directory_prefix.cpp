/*
 * Turns "a\b" into "a/b/"; an empty directory stays empty.
 */
#include "uucode/b7d.h"

std::string directory_prefix(std::string dir)
{
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}
