/*
 * Cuts trailing blanks and tabs from the buffers, which removes form_pad_fields' padding; a blank
 * field becomes an empty string.
 */
#include "ui/form.h"
#include "ui/window.h"

#include <cstring>

void form_trim_fields(Window* window)
{
    if (!window)
        return;
    for (FormField* f = window->first_field; f; f = f->next) {
        if (!f->buffer)
            continue;
        size_t n = std::strlen(f->buffer);
        while (n > 0 && (f->buffer[n - 1] == ' ' || f->buffer[n - 1] == '\t'))
            --n;
        f->buffer[n] = '\0';
    }
}
