#include "uucode/b7d.h"

std::string text_base_name(std::string_view name)
{
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    // Encoders on DOS and OS/2 wrote path names with backslashes.
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (name == "." || name == "..")
        return std::string();
    return std::string(name);
}
