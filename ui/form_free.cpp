/*
 * Deletes the window's fields, reading each link before its node goes, and empties the list.
 */
#include "ui/form.h"
#include "ui/window.h"

void form_free(Window* window)
{
    if (!window)
        return;
    for (FormField* f = window->first_field; f;) {
        FormField* next = f->next;
        delete f;
        f = next;
    }
    window->first_field = nullptr;
    window->last_field = nullptr;
}
