/*
 * Runs the second-level menu as a loop: menu_select yields a letter, the switch starts the
 * matching tool, and the menu is shown again. The two scan toggles flip fields of the shared
 * config in place, so they take effect without leaving the menu. Only a choice of 0 or a changed
 * screen size ends the loop.
 */
#include "penmark/main_menu.h"

#include "core/config.h"
#include "core/error_beep.h"
#include "core/find_on_path.h"
#include "maint/kill_junk.h"
#include "nodelist/node_tools.h"
#include "platform/directory.h"
#include "platform/process_detach.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/services.h"

namespace {

void kclan_detach()
{
    // The search runs on each call, so a program put on the path meanwhile is found; an empty
    // result means it was not.
    const std::string program = find_on_path("KCLAN.EXE");
    if (program.empty()) {
        const std::string where = " KCLAN.EXE is not in " + directory_current() + ", on PATH or on KPATH ";
        error_box2(" Kclan spawn failed ", where.c_str());
    } else if (process_detach(program, {"Kclan"})) {
        status_box_titled(" Okay ", " Kclan successfully detached ");
    } else {
        const std::string what = " " + program + " could not be started ";
        error_box2(" Kclan spawn failed ", what.c_str());
    }
    // All three outcomes wait here, so the menu does not cover the message at once.
    status_wait_any();
}

void scans_box(const char* text)
{
    status_box_titled(" Scans ", text);
    status_wait_any();
}

}  // namespace

void misc_menu()
{
    static const char* const items[] = {
        " Set [C]ode page ",      " Set Screen si[Z]e ",     " [E]dit Node ",         " [N]odelist Review ",
        " [K]ill Junk ",          " Detach Kclan [X] ",      " [T]oggle Unlisted Scan ", " [S]earch Scan Toggle ",
        nullptr,
    };
    // Must stay in the order of items: a letter's index plus one is its menu line.
    static const char letters[] = "CZENKXTS";
    int line = 1;
    for (;;) {
        help_set_topic(0, 0, "miscmain  ");
        const int choice = menu_select(line, letters, items, " Miscellaneous ");
        // Reopens the menu on the line just used: 'K' has index 4, so line becomes 5. An unknown
        // letter leaves line as it was.
        for (int i = 0; letters[i]; ++i)
            if (letters[i] == choice)
                line = i + 1;
        switch (choice) {
        case 0:
            return;
        case 'C':
            select_codepage();
            break;
        case 'Z':
            if (select_screen_size())
                return;
            break;
        case 'E':
            node_editor();
            break;
        case 'N':
            nodelist_scanner();
            break;
        case 'K':
            KillJunkDialog();
            break;
        case 'X':
            kclan_detach();
            break;
        case 'T':
            // Flipped before the box is built, so the text names the new state.
            config.listed_only_scan = !config.listed_only_scan;
            scans_box(config.listed_only_scan ? " Don't show unlisted " : " Show unlisted ");
            break;
        case 'S':
            config.selective_scan = !config.selective_scan;
            scans_box(config.selective_scan ? " Will search " : " Won't search ");
            break;
        default:
            error_beep();
            break;
        }
    }
}
