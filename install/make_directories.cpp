/*
 * Derives the message directory from the installation directory and makes both, parent first. An
 * existing directory counts as made.
 */
#include "install/install.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "ui/message_box.h"

namespace {

// True when the directory is there afterwards, made now or before.
bool make_directory(const std::string& dir)
{
    const std::string name = dir.empty() ? "/" : dir;
    return directory_create(name) == 0 || file_info(name).is_dir;
}

}  // namespace

bool make_directories(InstallSettings& settings)
{
    settings.msg_dir = settings.install_dir + "/MSG";
    // A failure here only shows its message; the message directory below decides the result.
    if (!make_directory(settings.install_dir)) {
        error_box(" Bogus directory; try again ");
        status_wait_any();
    }
    if (!make_directory(settings.msg_dir)) {
        error_box(" Unable to create message directory ");
        status_wait_any();
        return false;
    }
    return true;
}
