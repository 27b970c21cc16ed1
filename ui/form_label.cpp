/*
 * Prints fixed text at x, y, or nothing when window is null.
 */
#include "ui/form.h"
#include "ui/window.h"

void form_label(int x, int y, Window* window, const char* text)
{
    if (!window)
        return;
    win_goto(x, y);
    win_puts(text);
}
