/*
 * Matches the current user's name, ignoring case, against the configured maintainers; an empty
 * list matches nobody.
 */
#include "writer/header_form.h"

#include "core/config.h"
#include "core/globals.h"
#include "core/text_clean.h"

bool is_maintainer()
{
    for (const std::string& name : config.maintainers)
        if (text_equal_any_case(name, current_user_name))
            return true;
    return false;
}
