/*
 * Field validator that accepts a number from 1 to the current message count, read at the time of
 * the check.
 */
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <cstdlib>

int check_msg_number(char* buffer)
{
    // Without a count the limit is 0, so every number is refused.
    const unsigned count = ui_state.message_count ? *ui_state.message_count : 0;
    const long value = std::strtol(buffer ? buffer : "", nullptr, 10);
    if (value >= 1 && value <= static_cast<long>(count))
        return 0;
    char text[64];
    std::snprintf(text, sizeof text, " Try keeping it between 1 and %u ", count);
    error_box(text);
    return 1;
}
