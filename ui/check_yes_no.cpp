/*
 * Field validator that looks only at the first character; lower case is refused.
 */
#include "ui/form.h"
#include "ui/message_box.h"

int check_yes_no(char* buffer)
{
    if (buffer && (buffer[0] == 'Y' || buffer[0] == 'N'))
        return 0;
    error_box(" Y or N! ");
    return 1;
}
