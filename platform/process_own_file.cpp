/*
 * Reads the link /proc/self/exe for the path of the running program, and swaps its last component
 * for another name to find a neighbour.
 */
#include "platform/process_own_file.h"

#include <climits>
#include <unistd.h>
#include <vector>

std::string process_own_file()
{
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink writes no terminating zero, so the string is built from the count n.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string process_sibling_program(const std::string& name)
{
    const std::string self = process_own_file();
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return {};
    const std::string sibling = self.substr(0, slash + 1) + name;
    return ::access(sibling.c_str(), X_OK) == 0 ? sibling : std::string();
}
