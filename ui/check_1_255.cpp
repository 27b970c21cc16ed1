/*
 * Field validator for 1 to 255; a blank or null buffer reads as 0 and is refused.
 */
#include "ui/form.h"
#include "ui/message_box.h"

#include <cstdlib>

int check_1_255(char* buffer)
{
    const long value = std::strtol(buffer ? buffer : "", nullptr, 10);
    if (value >= 1 && value <= 255)
        return 0;
    error_box(" 1-255! ");
    return 1;
}
