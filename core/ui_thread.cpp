#include "core/startup.h"

#include "core/globals.h"
#include "core/startup_hooks.h"
#include "ui/message_box.h"

void ui_thread()
{
    status_close();
    if (startup_hooks.screen_clear)
        startup_hooks.screen_clear();
    if (startup_hooks.main_menu)
        startup_hooks.main_menu();
    if (startup_hooks.screen_clear)
        startup_hooks.screen_clear();
    exit_sem.clear();
}
