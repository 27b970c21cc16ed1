/*
 * Runs the main menu hook, if one is set, between two screen clears, then clears exit_sem as its
 * last act.
 */
#include "core/startup.h"

#include "core/globals.h"
#include "core/startup_hooks.h"
#include "ui/message_box.h"
#include "ui/screen.h"

void ui_thread()
{
    status_close();
    scr_clear();
    if (startup_hooks.main_menu)
        startup_hooks.main_menu();
    scr_clear();
    exit_sem.clear();
}
