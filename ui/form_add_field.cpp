/*
 * Appends a new field to the end of the window's doubly linked list, so the order of the calls is
 * the order in which form_run steps forward.
 */
#include "ui/form.h"
#include "ui/window.h"

#include <new>

FormField* form_add_field(int x, int y, int type, char* buffer, const char* picture, Window* window)
{
    if (!window)
        return nullptr;
    FormField* f = new (std::nothrow) FormField;
    if (!f)
        return nullptr;
    // Pointers are stored, not copied: picture and buffer must outlive the field.
    f->picture = picture ? picture : "";
    f->buffer = buffer;
    f->type = static_cast<uint16_t>(type);
    f->x = static_cast<uint16_t>(x);
    f->y = static_cast<uint16_t>(y);
    f->prev = window->last_field;
    if (window->last_field)
        window->last_field->next = f;
    else
        window->first_field = f;
    window->last_field = f;
    return f;
}
