/*
 * Tests the To name first; From counts only with check_from set.
 */
#include "reader/message_display.h"

#include "base/current_header.h"
#include "core/user_names.h"

bool is_personal(bool check_from)
{
    return is_user_name(current_header.to.data()) || (check_from && is_user_name(current_header.from.data()));
}
