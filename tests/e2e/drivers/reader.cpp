// Reader driver for the real-terminal tests: loads the board of the configuration file
// given (in the current directory) the way start-up does, runs the reader on its start
// area and prints "READER DONE area A msg M" when the reader returns.
#include "core/areas.h"
#include "base/area_files.h"
#include "core/config.h"
#include "core/config_load.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "penmark/startup.h"
#include "reader/reader.h"
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_reader PENMARK.CFG\n");
        return 2;
    }
    layer_hooks_install();
    config_load(argv[1], "");
    if (!config.addresses.empty()) {
        current_address = config.addresses.front();
        current_domain = current_address.domain;
    }
    msg_path = config.paths.empty() ? std::string() : config.paths.front();
    current_user_name = config.aliases.empty() ? std::string("Sysop") : config.aliases.front();
    if (config.areas_bb2)
        areas_load_bb2();
    else
        areas_load_krn();
    area_placeholder.name = "Unknown";
    AreaRecord* record = area_record_find(current_area);
    current_area_rec = record ? record : &area_placeholder;
    msg_count = area_files(current_area);
    if (!line_table_allocate(line_table_try_alloc))
        return 1;
    if (!ui_start_terminal()) {
        std::fprintf(stderr, "e2e_reader: needs a terminal\n");
        return 1;
    }
    ui_state.monochrome = config.monochrome;
    ui_install_services();
    reader_run(false, false);
    ui_stop();
    lmr_save();
    std::printf("READER DONE area %u msg %u\n", current_area, current_msg);
    std::fflush(stdout);
    // Wait for the terminal test to read the line.
    std::getchar();
    return 0;
}
