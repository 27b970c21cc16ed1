/*
 * Fallback reader commands: four only beep, returning 0 where a result is due, and no_receipt does
 * nothing.
 */
#include "reader/reader_hooks.h"

#include "core/error_beep.h"

namespace reader_hook_default {

int header_editor(int)
{
    error_beep();
    return 0;
}

void command()
{
    error_beep();
}

int custom_menu()
{
    error_beep();
    return 0;
}

void write(bool)
{
    error_beep();
}

void no_receipt() {}

}  // namespace reader_hook_default

ReaderHooks reader_hooks;
