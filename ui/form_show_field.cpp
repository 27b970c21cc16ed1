#include "ui/form.h"
#include "ui/window.h"

#include <cstring>

void form_show_field(const FormField& field, Window* window)
{
    if (!window || field.x >= window->width - 2 || field.y >= window->height - 2)
        return;
    const char* buffer = field.buffer ? field.buffer : "";
    const size_t length = std::strlen(buffer);
    // A masked field shows its text as asterisks; the blanks after it stay blanks.
    size_t text_end = length;
    while (text_end > 0 && buffer[text_end - 1] == ' ')
        --text_end;
    // Drawn into the given window even when a message box lies on top of the stack.
    ScreenLock lock;
    const int col = window->x + 1 + field.x, row = window->y + 1 + field.y;
    const int room = window->width - 2 - field.x;
    const uint8_t attr = static_cast<uint8_t>(window->colors[slot_text]);
    size_t i = 0;
    int n = 0;
    for (const char* p = field.picture; *p && n < room; ++p, ++n) {
        char c = *p;
        if (c == '_') {
            c = i < length ? buffer[i] : ' ';
            if (field.masked && i < text_end)
                c = '*';
            ++i;
        }
        screen_put(col + n, row, Cell{static_cast<uint8_t>(c), attr});
    }
    screen_set_cursor(col, row);
}
