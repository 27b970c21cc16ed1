/*
 * Repeats the main menu until no background worker remains or exit_dialog agrees, then clears
 * exit_sem to release main.
 */
#include "penmark/startup.h"

#include "core/globals.h"
#include "penmark/main_menu.h"
#include "ui/message_box.h"
#include "ui/screen.h"

void ui_thread()
{
    do {
        status_close();
        scr_clear();
        main_menu();
    } while (bg_thread_count != 0 && !exit_dialog());
    scr_clear();
    exit_sem.clear();
}
