/*
 * Field validator for 0 to 255; a blank or null buffer reads as 0 and is accepted.
 */
#include "ui/form.h"
#include "ui/message_box.h"

#include <cstdlib>

int check_0_255(char* buffer)
{
    const long value = std::strtol(buffer ? buffer : "", nullptr, 10);
    if (value >= 0 && value <= 255)
        return 0;
    error_box(" 0 to 255! ");
    return 1;
}
