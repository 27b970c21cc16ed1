#pragma once
// The entry points of other subsystems that start-up and the configuration reader call.
// The program fills them in before penmark_main runs; an entry left empty is a subsystem
// this build lacks, and start-up does without it as described at each entry.
#include <cstdint>
#include <string>

struct StartupHooks {
    // Makes current_area current: its record, names, address, twit list and subtopics.
    // Empty: only current_area_rec is set (the table record, or the placeholder).
    void (*area_activate)() = nullptr;
    // Starts the import thread; true when it was started. It must set importer_busy
    // before it returns true, so that a wait for the import cannot miss it. Empty: no
    // import.
    bool (*import_start)() = nullptr;
    // Runs the export on the calling thread. Empty: no export.
    void (*export_run)() = nullptr;
    // The main menu; returns when the user quits. Empty: there is no full-screen
    // interface, and penmark ends after start-up as it does without a terminal.
    void (*main_menu)() = nullptr;
};

extern StartupHooks startup_hooks;
