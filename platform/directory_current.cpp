/*
 * Asks getcwd for the current directory; a path too long for the buffer fails like any other
 * error.
 */
#include "platform/directory.h"

#include <climits>
#include <unistd.h>
#include <vector>

std::string directory_current()
{
    std::vector<char> buffer(PATH_MAX + 1);
    if (!getcwd(buffer.data(), buffer.size()))
        return std::string();
    return std::string(buffer.data());
}
