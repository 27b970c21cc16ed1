/*
 * Wraps the installation in what it needs from the terminal. Arguments are dealt with first, so
 * that help and refusals are printed as plain text without starting the screen. Then the screen,
 * its services and the help file are set up, install_run does the steps, and its status is
 * returned once the terminal is given back.
 */
#include "install/install.h"
#include "platform/file_info.h"
#include "platform/input.h"
#include "platform/path_search.h"
#include "platform/program_data_dir.h"
#include "ui/help.h"
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <cstring>

namespace {

const char usage[] =
    "usage: penmark-install\n"
    "Sets up a Penmark board in a terminal: asks for the installation directory, unpacks\n"
    "the distribution archive PENM2-12.ZIP there (from the current directory, else from\n"
    "the one installed with the program), writes the start scripts, PENMARK.CFG and\n"
    "MSGAREAS.BB2, and offers to print the manual. Files that exist are never overwritten.\n"
    "Exit status: 0 done, 1 no unpacker or archive (or no terminal), 2 left with ESC,\n"
    "3 the message directory cannot be made, 4 an argument it does not take.\n";

}  // namespace

int install_main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return install_done;
    }
    if (argc > 1) {
        std::fprintf(stderr, "install: takes no arguments (%s given)\n%s", argv[1], usage);
        return install_bad_argument;
    }
    if (!ui_start_terminal()) {
        std::fputs("install: the installer needs a terminal\n", stderr);
        // Shares exit status 1 with a missing archive, as the usage text says.
        return install_no_archive;
    }
    ui_install_services();
    std::string help = path_search(install_help_name, "PATH");
    // An installed installer also finds the help file installed beside it.
    if (help.empty() && file_info(program_data_dir() + "/" + install_help_name).exists)
        help = program_data_dir() + "/" + install_help_name;
    // The help file is optional: without one the installer still runs.
    if (!help.empty())
        help_loader_start(help);
    const int status = install_run();
    // Takes the keys still waiting before the screen is stopped, so that they are not left over.
    while (input_key_take() >= 0) {
    }
    ui_stop();
    return status;
}
