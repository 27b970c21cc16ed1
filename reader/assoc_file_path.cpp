#include "reader/command_loop.h"

#include "platform/file_info.h"
#include "platform/path_resolve.h"
#include "reader/file_area_lookup.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"

std::string assoc_file_path(bool report)
{
    // The name comes from the message, so from whoever wrote it: only a bare name is
    // taken, and only in the directory of the area's file area from the FLSEARCH list.
    // A drive or a directory in it ("/" here as a backslash is on the board's own system)
    // could name any file of the board, which the delete command would then remove.
    if (assoc_file.find_first_of(":\\/") != std::string::npos || assoc_file == "." || assoc_file == "..") {
        status_box_titled(" Can't ", " Associated file name has a directory in it ");
        return std::string();
    }
    if (!file_area_lookup()) {
        if (report)
            status_box_titled(" Can't ", " Associated File Area not found ");
        return std::string();
    }
    const std::string name = path_resolve(assoc_dir + assoc_file);
    const FileInfo info = file_info(name);
    if (!info.exists || info.is_dir) {
        if (report)
            status_box_titled(" Can't ", " Associated file not found ");
        return std::string();
    }
    return name;
}
