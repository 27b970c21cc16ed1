#pragma once
// The entry points of other subsystems that start-up and the configuration reader call.
// The program fills them in before penmark_main runs; an entry left empty is a subsystem
// this build lacks, and start-up does without it as described at each entry.
#include <cstdint>
#include <string>

struct StartupHooks {
    // Starts the import thread; true when it was started. It must set importer_busy
    // before it returns true, so that a wait for the import cannot miss it. Empty: no
    // import.
    bool (*import_start)() = nullptr;
    // Runs the export on the calling thread. Empty: no export.
    void (*export_run)() = nullptr;
    // The exit status of the unattended modes once their runs are over: 0 when they
    // worked, otherwise non-zero after a line per problem on standard error. Empty: 0.
    int (*mail_status)() = nullptr;
};

extern StartupHooks startup_hooks;
