#include "ui/form.h"
#include "ui/message_box.h"

int check_not_blank(char* buffer)
{
    // An empty buffer is as blank as one that starts with a blank.
    if (buffer && buffer[0] != ' ' && buffer[0] != '\0')
        return 0;
    error_box("Don't blank this field.");
    return 1;
}
