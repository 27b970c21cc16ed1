/*
 * Supplies the fallback behind each hook, so an entry nobody filled can still be called.
 */
#include "penmark/startup_hooks.h"

#include "core/error_beep.h"

namespace startup_hook_default {

bool import_start()
{
    error_beep();
    return false;
}

void export_run()
{
    error_beep();
}

int mail_status()
{
    return 0;
}

}  // namespace startup_hook_default

StartupHooks startup_hooks;
