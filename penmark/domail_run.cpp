#include "penmark/startup.h"

#include "core/config.h"
#include "core/globals.h"
#include "penmark/startup_hooks.h"

namespace {

bool start_import()
{
    return startup_hooks.import_start();
}

void run_export()
{
    startup_hooks.export_run();
}

int mail_status()
{
    return startup_hooks.mail_status();
}

}  // namespace

// The unattended modes end only when the import has finished: stopping the process while
// it appends to the base would leave the base half written. The import claims
// importer_busy before its thread starts, so the wait cannot come too early.
int domail_run()
{
    switch (config.do_mail) {
    case 1:
        start_import();
        return -1;
    case 2:
        if (start_import())
            importer_wait();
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
            importer_wait();
        return mail_status();
    }
    default:
        return -1;
    }
}
