#include "install/install.h"
#include "platform/file_info.h"
#include "platform/input.h"
#include "platform/path_search.h"
#include "platform/program_data_dir.h"
#include "ui/help.h"
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdio>

int install_main()
{
    if (!ui_start_terminal()) {
        std::fputs("install: the installer needs a terminal\n", stderr);
        return install_no_archive;
    }
    ui_install_services();
    std::string help = path_search(install_help_name, "PATH");
    // An installed installer also finds the help file installed beside it.
    if (help.empty() && file_info(program_data_dir() + "/" + install_help_name).exists)
        help = program_data_dir() + "/" + install_help_name;
    if (!help.empty())
        help_loader_start(help);
    const int status = install_run();
    while (input_key_take() >= 0) {
    }
    ui_stop();
    return status;
}
