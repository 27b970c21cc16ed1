#include "reader/message_display.h"

#include "base/current_header.h"
#include "core/config.h"
#include "core/text_clean.h"

namespace {

bool is_user(const char* field)
{
    std::string name(field);
    strip_trailing_blanks(name);
    if (name.empty())
        return false;
    if (config.user_number == 1 && text_equal_any_case(name, "SYSOP"))
        return true;
    for (const std::string& alias : config.aliases)
        if (text_equal_any_case(name, alias))
            return true;
    return false;
}

}  // namespace

bool is_personal(bool check_from)
{
    return is_user(current_header.to.data()) || (check_from && is_user(current_header.from.data()));
}
