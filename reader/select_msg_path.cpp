/*
 * Switches the message base directory to one picked from the configured paths, then refreshes the
 * areas and message count that depend on it.
 */
#include "reader/selection.h"

#include "base/area_files.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "ui/message_box.h"

void select_msg_path()
{
    if (config.paths.empty()) {
        error_box(" No directories from which to select! ");
        status_wait_any();
        return;
    }
    std::vector<std::string> lines;
    for (const std::string& path : config.paths)
        lines.push_back(path.empty() ? "\nDEFAULT DIR" : path);
    const int chosen = choose_line(6, 0, 80, " Select default msg path ", "paths     ", 65, 13, lines);
    if (chosen < 0)
        return;
    // The old base's pointers must be saved while msg_path still names it; loading comes after the
    // switch for the same reason.
    lmr_save();
    msg_path = config.paths[chosen];
    lmr_load();
    areas_reload();
    area_activate();
    msg_count = area_msg_count(current_area);
    if (current_msg > msg_count)
        current_msg = msg_count;
}
