#include "install/install.h"
#include "platform/file_info.h"
#include "platform/file_remove.h"
#include "platform/process_run.h"
#include "ui/message_box.h"
#include "ui/services.h"

#include <cstdio>
#include <strings.h>
#include <vector>

namespace {

// unzip's status when the archive holds no file of the names asked for.
constexpr int unzip_no_match = 11;

// The unpacker in the terminal, after a line that tells what is going on.
int run_unpacker(const char* banner, const std::vector<std::string>& argv)
{
    return run_child(
        [&] {
            std::fputs(banner, stdout);
            std::fflush(stdout);
            return process_spawn(argv);
        },
        false);
}

bool is_pkunzip(const std::string& unpacker)
{
    const size_t slash = unpacker.rfind('/');
    const std::string base = slash == std::string::npos ? unpacker : unpacker.substr(slash + 1);
    return strncasecmp(base.c_str(), "PKUNZIP", 7) == 0;
}

// 0 and 1 (warnings) are success for both unpackers; a custom menu missing from the
// archive is no failure.
bool failed(int status, bool menu_only)
{
    return status < 0 || (status > 1 && !(menu_only && status == unzip_no_match));
}

}  // namespace

void unpack_archive(const std::string& unpacker, const std::string& archive, const InstallSettings& settings)
{
    // Never the overwrite switch: PKUNZIP asks before it replaces a file, unzip -n never does.
    std::vector<std::string> menu, rest;
    if (is_pkunzip(unpacker)) {
        menu = {unpacker, archive, settings.msg_dir + "/", "ZUROZIR.000"};
        rest = {unpacker, archive, settings.install_dir + "/", "*.*"};
    } else {
        menu = {unpacker, "-n", archive, "ZUROZIR.000", "-d", settings.msg_dir};
        rest = {unpacker, "-n", archive, "-d", settings.install_dir.empty() ? "/" : settings.install_dir};
    }
    // The custom menu belongs in the message directory; the copy the second run puts in
    // the installation directory is removed, but never a menu that was there before.
    const std::string stray_menu = settings.install_dir + "/ZUROZIR.000";
    const bool menu_was_there = file_info(stray_menu).exists;
    const bool menu_failed = failed(run_unpacker("\033[0m\r  Please wait, unzipping files...\r\n", menu), true);
    const bool rest_failed = failed(run_unpacker("\033[0m\r  Please wait, unzipping more files...\r\n", rest), false);
    if (!menu_was_there && file_info(stray_menu).exists)
        file_remove(stray_menu);
    if (menu_failed || rest_failed) {
        const std::string text = std::string(" Can't unpack ") + archive + " ";
        error_box(text.c_str());
        status_wait_any();
    }
}
