/*
 * Draws the fields in list order, so later ones cover earlier.
 */
#include "ui/form.h"
#include "ui/window.h"

void form_show_fields(Window* window)
{
    if (!window)
        return;
    for (const FormField* f = window->first_field; f; f = f->next)
        form_show_field(*f, window);
}
