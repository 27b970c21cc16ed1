#include "reader/command_loop.h"

#include "core/config.h"
#include "platform/file_info.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "ui/services.h"

#include <cstdio>

void view_assoc_file()
{
    if (assoc_file.empty()) {
        status_box_titled(" Can't ", " No Associated File ");
        return;
    }
    const std::string name = assoc_file_path(true);
    if (name.empty())
        return;
    char stats[160];
    std::snprintf(stats, sizeof stats, " %.80s  %lld bytes ", name.c_str(),
                  static_cast<long long>(file_info(name).size));
    status_box_titled(" Stats ", stats);
    if (config.spawn_view && !config.spawn_view->empty()) {
        // The name comes from the message: one that starts with "-" is no option for the viewer.
        const std::string argument = name[0] == '-' ? "./" + name : name;
        run_command(*config.spawn_view + " " + argument);
    }
}
