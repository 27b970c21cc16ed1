/*
 * Connects the layers at run time by storing functions in shared hook tables. Callers such as
 * main_menu and domail_run then reach import and export through startup_hooks without naming the
 * functions behind them. Until this has run, those hooks do not lead to the functions set here.
 */
#include "penmark/startup.h"

#include "base/area_files.h"
#include "base/msg_access.h"
#include "core/config_hooks.h"
#include "penmark/startup_hooks.h"
#include "fidonet/export.h"
#include "fidonet/import.h"
#include "fidonet/mail_status.h"
#include "maint/maint_hooks.h"
#include "maint/worker.h"
#include "nodelist/nodelist.h"
#include "reader/export_print.h"
#include "ui/ui_state.h"
#include "writer/header_editor.h"
#include "writer/internal_editor.h"

void layer_hooks_install()
{
    config_hooks.area_messages = area_files;
    config_hooks.read_header = [] { return msg_read_header(); };
    config_hooks.load_nodelist = [] { nodelist_load(); };
    writer_install_hooks();
    ui_state.macro_expander = expand_user_command;
    maint_hooks_install();
    startup_hooks.import_start = inbound_thread_start;
    startup_hooks.export_run = export_mail;
    startup_hooks.mail_status = mail_exit_status;
    print_hooks.report = [](const char* title, const char* text) { worker_report(ReportKind::status, title, text); };
}
