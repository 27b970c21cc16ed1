/*
 * Cuts the last two components off the program's path and appends the data directory:
 * /usr/bin/NAME becomes /usr/bin, then /usr, then /usr/share/penmark.
 */
#include "platform/program_data_dir.h"

#include <climits>
#include <unistd.h>

std::string program_data_dir()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    path.erase(slash);  // .../bin
    const size_t parent = path.rfind('/');
    path.erase(parent == std::string::npos ? 0 : parent);
    return path + "/share/penmark";
}
