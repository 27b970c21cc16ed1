/*
 * Points the reader's three command hooks at the maintenance tools and lets the input wait show
 * queued worker reports.
 */
#include "maint/maint_hooks.h"

#include "maint/breakdown.h"
#include "maint/custom_menu.h"
#include "maint/kill_junk.h"
#include "maint/worker.h"
#include "reader/reader_hooks.h"

void maint_hooks_install()
{
    reader_hooks.kill_junk = KillJunkDialog;
    reader_hooks.breakdown = BreakdownDialog;
    reader_hooks.custom_menu = custom_menu_command;
    worker_reports_install();
}
