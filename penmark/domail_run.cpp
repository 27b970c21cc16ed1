#include "penmark/startup.h"

#include "core/config.h"
#include "core/globals.h"
#include "penmark/startup_hooks.h"
#include "platform/clock.h"

namespace {

bool start_import()
{
    return startup_hooks.import_start();
}

void run_export()
{
    startup_hooks.export_run();
}

// The unattended modes end only when the import has finished: stopping the process while
// it appends to the base would leave the base half written. The starter claims
// importer_busy before the thread runs, so it is watched from the start, often enough that
// a cron job or a mailer's event does not wait long after the toss.
void wait_for_import()
{
    while (importer_busy)
        clock_sleep_ms(50);
}

int mail_status()
{
    return startup_hooks.mail_status();
}

}  // namespace

int domail_run()
{
    switch (config.do_mail) {
    case 1:
        start_import();
        return -1;
    case 2:
        if (start_import())
            wait_for_import();
        return mail_status();
    case 3:
        run_export();
        return -1;
    case 4:
        run_export();
        return mail_status();
    case 5:
        start_import();
        run_export();
        return -1;
    case 6: {
        const bool started = start_import();
        run_export();
        if (started)
            wait_for_import();
        return mail_status();
    }
    default:
        return -1;
    }
}
