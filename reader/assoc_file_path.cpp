#include "reader/command_loop.h"

#include "platform/file_info.h"
#include "reader/file_area_lookup.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"

std::string assoc_file_path(bool report)
{
    // A full name has a drive or a directory in it (a "/" is a directory here as a
    // backslash is on the board's own system). A bare name lives in the directory of the
    // area's file area, from the FLSEARCH list; being bare, it cannot leave that directory.
    std::string name = assoc_file;
    if (assoc_file.find_first_of(":\\/") == std::string::npos) {
        if (!file_area_lookup()) {
            if (report)
                status_box_titled(" Can't ", " Associated File Area not found ");
            return std::string();
        }
        name = assoc_dir + assoc_file;
    }
    const FileInfo info = file_info(name);
    if (!info.exists || info.is_dir) {
        if (report)
            status_box_titled(" Can't ", " Associated file not found ");
        return std::string();
    }
    return name;
}
