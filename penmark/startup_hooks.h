#pragma once
// The entry points of other subsystems that start-up and the configuration reader call.
// The program fills them in before penmark_main runs; an entry left as it is, or reset with
// StartupHooks(), is a subsystem that is not there, and start-up does without it as
// described at each entry.
#include <cstdint>
#include <string>

namespace startup_hook_default {
bool import_start();
void export_run();
int mail_status();
}  // namespace startup_hook_default

struct StartupHooks {
    // Starts the import thread; true when it was started. It must set importer_busy
    // before it returns true, so that a wait for the import cannot miss it. Not there:
    // the invalid-key beep, and false.
    bool (*import_start)() = startup_hook_default::import_start;
    // Runs the export on the calling thread. Not there: the invalid-key beep.
    void (*export_run)() = startup_hook_default::export_run;
    // The exit status of the unattended modes once their runs are over: 0 when they
    // worked, otherwise non-zero after a line per problem on standard error. Not there: 0.
    int (*mail_status)() = startup_hook_default::mail_status;
};

extern StartupHooks startup_hooks;
