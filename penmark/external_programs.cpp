#include "penmark/main_menu.h"

#include "core/areas.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "platform/directory.h"
#include "platform/path_search.h"
#include "platform/process_run.h"
#include "reader/selection.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/services.h"

#include <string>

namespace {

// The board's script or program, from the current directory or PATH. One that is not
// there is named in a box with where it was looked for, instead of the command
// processor's complaint flashing by on the bare terminal; empty then.
std::string board_file(const char* name)
{
    std::string found = path_search(name, "PATH");
    if (!found.empty())
        return found.find('/') == std::string::npos ? "./" + found : found;
    const std::string title = std::string(" ") + name + " not found ";
    const std::string where = " Looked in " + directory_current() + " and on PATH ";
    error_box2(title.c_str(), where.c_str());
    status_wait_any();
    return found;
}

}  // namespace

void external_programs()
{
    static const char* const items[] = {" Basemend [M] ", " Ktoss [X] ", " Kscrib (DOS only) [E] ", nullptr};
    help_set_topic(0, 0, "xtrnfunc  ");
    const int choice = menu_select(1, "MXE", items, " Select External Function ");
    if (choice != 'M' && choice != 'X' && choice != 'E')
        return;
    const std::string file = board_file(choice == 'X' ? "RUNKTOSS.CMD" : choice == 'M' ? "RUNBSMND.CMD" : "KSCRIB.EXE");
    if (file.empty())
        return;
    // The board's programs work on the base and the pointer file themselves.
    lmr_save();
    switch (choice) {
    case 'X':
        status_box_titled(" Okay ", " Running RUNKTOSS.CMD ");
        run_script(file);
        break;
    case 'M':
        status_box_titled(" You got it ", " Running RUNBSMND.CMD ");
        run_script(file);
        break;
    default:
        run_child([&] { return process_spawn({file}); }, false);
        break;
    }
    status_close();
    // What they changed is read back: pointers, areas, the count of the current area.
    lmr_load();
    areas_reload();
    area_change(current_area);
    if (current_msg > msg_count)
        current_msg = msg_count;
}
