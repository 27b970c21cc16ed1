#include "reader/command_loop.h"

#include "core/error_beep.h"
#include "platform/file_info.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"

std::string assoc_file_path(bool report)
{
    // A full name has a drive or a directory in it (a "/" is a directory here as a
    // backslash is on the board's own system). A bare name lives in a file area of the
    // FLSEARCH list, which is not looked up here.
    if (assoc_file.find_first_of(":\\/") == std::string::npos) {
        if (report)
            error_beep();
        return std::string();
    }
    const FileInfo info = file_info(assoc_file);
    if (!info.exists || info.is_dir) {
        if (report)
            status_box_titled(" Can't ", " Associated file not found ");
        return std::string();
    }
    return assoc_file;
}
