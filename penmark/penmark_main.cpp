#include "penmark/penmark_main.h"

#include "base/area_files.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/config_load.h"
#include "core/console_printf.h"
#include "core/find_on_path.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "core/temp_files.h"
#include "penmark/startup.h"
#include "platform/clock.h"
#include "platform/input_park.h"
#include "platform/process_raise_file_limit.h"
#include "platform/file_info.h"
#include "platform/program_data_dir.h"
#include "platform/signals_install.h"
#include "platform/stdio_is_terminal.h"
#include "platform/thread_start.h"
#include "reader/selection.h"
#include "ui/help.h"
#include "ui/key_get.h"
#include "ui/services.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "writer/internal_editor.h"

#include <cstdio>
#include <cstdlib>

namespace {

// SIGTERM, SIGHUP and SIGINT end the wait of main, so the program ends through the exit
// handler; one that comes during start-up is remembered for that wait.
void on_signal(int)
{
    exit_requested = true;
    exit_sem.clear();
}

bool unattended_mode()
{
    return config.do_mail == 2 || config.do_mail == 4 || config.do_mail == 6;
}

}  // namespace

int penmark_main(int argc, char** argv)
{
    if (const int status = startup_options(argc, argv); status >= 0)
        return status;
    signals_install(on_signal);  // before any other thread starts
    process_raise_file_limit(50);

    // The screen is taken and cleared before the help loader starts, so that what the
    // loader reports goes to the screen's console like every other start-up line and stays
    // there. Start-up goes on once the loader has reported: its line comes first, whole.
    const bool full_screen = stdio_is_terminal() && ui_start_terminal();
    if (full_screen)
        ui_install_services();
    scr_clear();
    help_path = find_on_path("penmark.hlp");
    if (help_path.empty()) {
        // An installed program also finds the help file installed beside it.
        const std::string installed = program_data_dir() + "/penmark.hlp";
        if (file_info(installed).exists)
            help_path = installed;
    }
    help_path = help_path.substr(0, 257);
    help_loader_start(help_path);
    std::atexit(exit_handler);
    config.tear_line = default_tear_line;
    ktoss_warning();
    thread_start(clock_thread, ThreadPriority::idle).detach();
    console_printf("%s", version_text);

    current_address = NodeAddress();
    current_domain.clear();
    std::string file_name, app_name;
    startup_config_names(argc, argv, file_name, app_name);
    layer_hooks_install();
    config_load(file_name, app_name);
    ui_state.monochrome = config.monochrome;
    ui_state.quiet = config.quiet;
    ui_state.user_commands = config.fkeys;
    ui_state.message_count = &msg_count;
    if (config.aliases.empty() || config.user_number == 0) {
        console_printf("\r\nName and/or user # missing in config file!\r\n");
        // Settings outside the part read do not count: the line says which part that was.
        if (config_source.application.empty())
            console_printf("Read: %s, up to its first ENDAPP\r\n", config_source.file.c_str());
        else
            console_printf("Read: %s\r\n", config_source_text().c_str());
        std::exit(1);
    }
    if (!config.addresses.empty()) {
        current_address = config.addresses.front();
        current_domain = current_address.domain;
    }
    if (config.default_origin.empty())
        config.default_origin = "UNKNOWN KORRIN";
    default_origin_text = config.default_origin;
    msg_path = config.paths.empty() ? std::string() : config.paths.front();
    current_user_name = config.aliases.front();

    msg_count = area_files(current_area);
    lmr_load();
    console_printf("\r\nLoading areas...");
    if (!(config.areas_bb2 ? areas_load_bb2() : areas_load_krn())) {
        // Starting without areas is allowed, but not in silence; the pause lets the line
        // be read before the main menu covers it.
        console_printf("\r\nArea file %s not found in %s, on PATH or on KPATH",
                       config.msgareas_file.c_str(), msg_path.empty() ? "the current directory" : msg_path.c_str());
        if (full_screen)
            clock_sleep_ms(2000);
    }

    area_placeholder = AreaRecord();
    area_placeholder.name = "Unknown";
    current_area_rec = &area_placeholder;
    area_activate();

    // Only the unattended mail runs work without the full-screen interface; anything else
    // ends here, before the import or export could change a file.
    if (!unattended_mode() && !full_screen) {
        std::fputs(needs_terminal_text, stderr);
        std::exit(1);
    }
    const int status = domail_run();
    if (status >= 0)
        std::exit(status);

    // Sessions started in one directory each write their messages in files of their own.
    temp_files_claim();
    editor_file_name = temp_text_name();

    msg_count = area_files(current_area);
    console_printf("\r\n");
    if (!line_table_allocate(line_table_try_alloc)) {
        console_printf("\r\nScrew it, not enough memory.\r\n");
        key_get();
        std::exit(1);
    }
    console_printf("\r\n");

    // exit_sem is set before the user-interface thread starts, so that a quick end of
    // that thread cannot come before the set and leave main waiting for ever.
    exit_sem.set();
    if (exit_requested)
        return 0;
    std::thread ui = thread_start([] { ui_thread(); input_park_ended(); }, ThreadPriority::normal);
    exit_sem.wait(-1);
    if (exit_requested) {
        // The process ends with the thread still in its menu: it is stopped at its next wait
        // for input first, so that the exit handler saves pointers it no longer changes.
        input_park(ui.get_id(), 10000);
        ui.detach();
    } else {
        ui.join();
    }
    return 0;
}
