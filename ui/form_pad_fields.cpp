/*
 * Fills the field buffers with blanks up to their input positions, then redraws the form.
 */
#include "ui/form.h"
#include "ui/window.h"

#include <cstring>

void form_pad_fields(Window* window)
{
    if (!window)
        return;
    for (FormField* f = window->first_field; f; f = f->next) {
        if (!f->buffer)
            continue;
        const size_t n = static_cast<size_t>(form_positions(f->picture));
        size_t length = std::strlen(f->buffer);
        while (length < n)
            f->buffer[length++] = ' ';
        // Longer text is cut here; the buffer needs n + 1 bytes.
        f->buffer[n] = '\0';
    }
    form_show_fields(window);
}
