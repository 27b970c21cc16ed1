/*
 * Compares a name, cut at its first NUL and freed of trailing blanks, with the aliases; user
 * number 1 also answers to SYSOP.
 */
#include "core/user_names.h"

#include "core/config.h"
#include "core/text_clean.h"

bool is_user_name(std::string_view name)
{
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    // Without this an empty alias would match an empty name.
    if (name.empty())
        return false;
    if (config.user_number == 1 && text_equal_any_case(name, "SYSOP"))
        return true;
    for (const std::string& alias : config.aliases)
        if (text_equal_any_case(name, alias))
            return true;
    return false;
}
