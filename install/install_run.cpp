/*
 * Runs the installation steps in order and turns the first one that cannot go on into an exit
 * status. The unpacker and the archive are looked for before any question is asked, so nothing has
 * been created when one is missing. The settings object starts empty and is filled by the steps,
 * each relying on those before it.
 */
#include "install/install.h"
#include "platform/program_data_dir.h"
#include "ui/message_box.h"

namespace {

// Hands the status back, so that a caller can report and leave in one statement.
int fail(const char* text, int status)
{
    error_box(text);
    status_wait_any();
    return status;
}

}  // namespace

int install_run()
{
    install_backdrop();
    const std::string unpacker = find_unpacker();
    if (unpacker.empty())
        return fail(" You must have unzip, PKUNZIP2 or PKUNZIP on your PATH ", install_no_archive);
    const std::string archive = find_archive();
    if (archive.empty()) {
        const std::string where = " or in " + program_data_dir() + " (make install puts it there) ";
        error_box2(" PENM2-12.ZIP must be in the default directory ", where.c_str());
        status_wait_any();
        return install_no_archive;
    }
    InstallSettings settings;
    if (!ask_install_directory(settings))
        return install_cancelled;
    if (!make_directories(settings))
        return install_no_msg_dir;
    // From here on no step returns a result, so the run always reaches the final menu.
    unpack_archive(unpacker, archive, settings);
    write_command_files(settings);
    write_configuration(settings);
    status_close();
    final_menu(settings);
    return install_done;
}
