/*
 * Runs the blank test first, then looks for a comma anywhere in the untrimmed field; the validator
 * shows whichever message results.
 */
#include "install/install_checks.h"
#include "ui/message_box.h"

const char* name_check(std::string_view field)
{
    if (const char* message = filled_check(field))
        return message;
    return field.find(',') == std::string_view::npos ? nullptr : " Please leave out the comma ";
}

int check_name(char* buffer)
{
    const char* message = name_check(buffer);
    if (message)
        error_box(message);
    return message != nullptr;
}
