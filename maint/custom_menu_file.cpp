#include "maint/custom_menu.h"

#include <cstdio>

std::string custom_menu_file(const std::string& path, const std::string& base_name, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%.8s.%03d", base_name.c_str(), number);
    // The message path is a prefix with its separator, or empty for the current directory.
    if (path.empty())
        return name;
    const char last = path.back();
    return path + (last == '/' || last == '\\' ? "" : "/") + name;
}
