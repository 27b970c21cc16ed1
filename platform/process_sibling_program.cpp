/*
 * Joins the directory of the running program's file to name, so /opt/bin/a and b give /opt/bin/b
 * if that is executable.
 */
#include "platform/process_own_file.h"

#include <unistd.h>

std::string process_sibling_program(const std::string& name)
{
    const std::string self = process_own_file();
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return {};
    const std::string sibling = self.substr(0, slash + 1) + name;
    return ::access(sibling.c_str(), X_OK) == 0 ? sibling : std::string();
}
