/*
 * Repeats form_run until ESC or F10 ends it.
 */
#include "ui/form.h"

#include "ui/key_codes.h"

int form_run_to_end(Window* window)
{
    int key = key_esc;
    do
        key = form_run(window);
    while (key != key_esc && key != key_f10);
    return key;
}
