/*
 * Reads the link /proc/self/exe; readlink adds no terminating zero, so the string is built from
 * the returned length.
 */
#include "platform/process_own_file.h"

#include <climits>
#include <unistd.h>
#include <vector>

std::string process_own_file()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(n));
}
