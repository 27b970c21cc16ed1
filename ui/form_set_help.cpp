/*
 * Sets a field's help topic and window corner; help_key is not copied.
 */
#include "ui/form.h"

void form_set_help(int x, int y, const char* help_key, FormField* field)
{
    if (!field)
        return;
    field->help_key = help_key ? help_key : "";
    field->help_x = static_cast<uint16_t>(x);
    field->help_y = static_cast<uint16_t>(y);
}
