#include "reader/command_loop.h"

#include "core/config.h"
#include "platform/command_words.h"
#include "platform/file_info.h"
#include "platform/process_run.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "ui/services.h"

#include <cstdio>
#include <string>
#include <vector>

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
        // The viewer's own words, then the name as one argument whatever blanks the
        // message put in it; one that starts with "-" is no option for the viewer.
        std::vector<std::string> argv = command_words(*config.spawn_view);
        argv.push_back(name[0] == '-' ? "./" + name : name);
        run_child([&] { return process_spawn(argv); }, false);
    }
}
