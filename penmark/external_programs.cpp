#include "penmark/main_menu.h"

#include "core/areas.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "reader/selection.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/services.h"

void external_programs()
{
    static const char* const items[] = {" Basemend ", " Ktoss ", " Kscrib (DOS only) ", nullptr};
    help_set_topic(0, 0, "xtrnfunc  ");
    const int choice = menu_select(1, "MXE", items, " Select External Function ");
    if (choice != 'M' && choice != 'X' && choice != 'E')
        return;
    // The board's programs work on the base and the pointer file themselves.
    lmr_save();
    switch (choice) {
    case 'X':
        status_box_titled(" Okay ", " Running RUNKTOSS.CMD ");
        run_script("RUNKTOSS.CMD");
        break;
    case 'M':
        status_box_titled(" You got it ", " Running RUNBSMND.CMD ");
        run_script("RUNBSMND.CMD");
        break;
    default:
        run_command("KSCRIB.EXE");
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
