/*
 * Checks an area number field and shows an error box when the number is out of range.
 */
#include "install/field_text.h"
#include "install/install_checks.h"
#include "ui/message_box.h"

#include <cstdlib>
#include <string>

const char* area_number_check(std::string_view field)
{
    // Empty text or text without a leading number gives 0, which the range refuses.
    const long value = std::atol(std::string(field_trim(field)).c_str());
    return value > 0 && value <= 512 ? nullptr : " Please limit this from 1 to 512 ";
}

int check_1_512(char* buffer)
{
    const char* message = area_number_check(buffer);
    if (message)
        error_box(message);
    return message != nullptr;
}
