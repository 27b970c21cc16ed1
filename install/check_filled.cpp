/*
 * Refuses a field that trims to nothing; the validator shows the refusal and returns 1, or 0 to
 * accept.
 */
#include "install/field_text.h"
#include "install/install_checks.h"
#include "ui/message_box.h"

const char* filled_check(std::string_view field)
{
    return field_trim(field).empty() ? " Please don't leave this field blank " : nullptr;
}

int check_filled(char* buffer)
{
    const char* message = filled_check(buffer);
    if (message)
        error_box(message);
    return message != nullptr;
}
