/*
 * Points the startup hooks at the import, export and mail status functions, so callers need only
 * startup_hooks.
 */
#include "fidonet/fidonet_hooks.h"

#include "core/startup_hooks.h"
#include "fidonet/export.h"
#include "fidonet/import.h"
#include "fidonet/mail_status.h"

void fidonet_install_hooks()
{
    startup_hooks.import_start = inbound_thread_start;
    startup_hooks.export_run = export_mail;
    startup_hooks.mail_status = mail_exit_status;
}
