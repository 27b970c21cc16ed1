/*
 * Runs the main menu as a loop: each pass opens the menu window, takes one choice, carries it out
 * and closes the window. A line number from list_select is first turned into its hot key, so one
 * switch serves both lines and keys. Commands that need the screen close the menu early, and the
 * close at the end of the pass then finds a null pointer and does nothing. Q and Esc leave with
 * no_lmr_save at 0, D with it at 1, which exit_handler tests.
 */
#include "penmark/main_menu.h"

#include "base/msg_access.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "penmark/startup_hooks.h"
#include "platform/clock.h"
#include "reader/export_print.h"
#include "reader/info_screen.h"
#include "reader/reader.h"
#include "reader/search.h"
#include "reader/selection.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"
#include "ui/window.h"
#include "writer/compose.h"
#include "writer/header_editor.h"

#include <algorithm>

int16_t menu_choice = 1;

namespace {

constexpr char hot_keys[] = "ACEGIPRSWQD+-!MX#O";
constexpr int16_t line_count = sizeof hot_keys - 1;

// The number an area key gives, wrapping at 1 and 4095.
uint16_t area_key_target(int key)
{
    switch (key) {
    case key_home:
        return 1;
    case key_end:
        return 4095;
    case key_pgup:
    case key_left:
        return current_area <= 1 ? 4095 : static_cast<uint16_t>(current_area - 1);
    // Page down and right arrive here, as main_menu passes only its six area keys. With no area
    // selected (0), right gives 1 and left gives 4095.
    default:
        return current_area >= 4095 ? 1 : static_cast<uint16_t>(current_area + 1);
    }
}

// The refusals of the commands that need an area, or an area with messages.
bool ready_for(bool messages)
{
    if (current_area == 0) {
        status_box(" Select an area first ");
        status_wait_any();
        return false;
    }
    if (messages && msg_count == 0) {
        status_box(" None here ");
        status_wait_any();
        return false;
    }
    return true;
}

}  // namespace

void main_menu()
{
    // Reset on entry, so that an earlier exit with D does not suppress a later save.
    no_lmr_save = 0;
    for (;;) {
        Window* menu = main_menu_open();
        auto close_menu = [&] {
            if (menu)
                win_close_window(menu);
            // The null also tells the resize handler below that there is no menu to move.
            menu = nullptr;
        };
        // A resize while the menu shows builds its screen for the new size; the windows
        // over it are put back by the resize itself.
        const ResizeRedraw redraw([&] {
            if (!menu)
                return false;
            main_menu_backdrop();
            // The top row is limited so that the window still fits: 25 rows and a height of 20
            // allow row 5 at most. A window taller than the screen starts at row 0.
            menu->y = static_cast<uint16_t>(std::min(main_menu_top(), std::max(ui_state.rows - menu->height, 0)));
            return true;
        });
        if (menu_choice < 1 || menu_choice > line_count)
            menu_choice = 1;
        help_set_topic(0, 0, "mainmenu  ");
        const int r = list_select(menu_choice, hot_keys);
        int key = r;
        // 0 counts as Esc and 1 to 18 as a menu line; other values, such as the area keys, go to
        // the switch unchanged.
        if (r == 0) {
            key = key_esc;
        } else if (r >= 1 && r <= line_count) {
            menu_choice = static_cast<int16_t>(r);
            key = hot_keys[r - 1];
        }
        switch (key) {
        case key_esc:
        case 'Q':
            close_menu();
            return;
        case 'D':
            no_lmr_save = 1;
            close_menu();
            return;
        case 'A': {
            // Taken before area_list runs, so that a result of 0 or the same area leads back to
            // the area the user came from.
            const uint16_t before = current_area;
            const uint16_t chosen = area_list();
            if (chosen == 0 || chosen == before)
                area_change(before);
            else
                main_menu_enter_area();
            break;
        }
        case 'C':
            select_address();
            break;
        case 'G':
        case 'P':
        case '-':
            close_menu();
            global_walk(key == 'G' ? WalkKind::new_msgs : key == 'P' ? WalkKind::personal : WalkKind::all);
            break;
        case 'R':
            if (!ready_for(true))
                break;
            close_menu();
            msg_read_header();
            reader_run(false, false);
            msg_read_header();
            break;
        case 'S': {
            // The scanner of this area as ever, or every match of the search criteria
            // over all areas in one list.
            static const char* const items[] = {" Scan this area ", " List matches of all areas ", nullptr};
            help_set_topic(0, 0, "scanmenu  ");
            const int choice = menu_select(1, "SL", items, " Scan messages ");
            // Only S depends on the current area and its messages; L works with no area selected.
            if (choice == 'S' && ready_for(true))
                msg_scanner();
            else if (choice == 'L')
                match_list();
            break;
        }
        case 'E':
            if (ready_for(true))
                header_editor(header_edit_stored);
            break;
        case 'W':
            if (ready_for(false)) {
                close_menu();
                write_new_message(false);
            }
            break;
        case '!':
            select_msg_path();
            break;
        case 'M':
            // When the import does not start, no box is shown and the menu simply comes back.
            if (startup_hooks.import_start()) {
                status_box_titled(" Import ", " In Progress ");
                clock_sleep_ms(1000);
                status_close();
            }
            break;
        case 'X':
            close_menu();
            startup_hooks.export_run();
            break;
        case '#':
            external_programs();
            break;
        case 'I':
            info_screen();
            break;
        case '+':
            if (ready_for(true))
                print_dialog();
            break;
        case 'O':
            misc_menu();
            break;
        case key_home:
        case key_end:
        case key_pgup:
        case key_left:
        case key_pgdn:
        case key_right:
            area_change(area_key_target(key));
            main_menu_enter_area();
            break;
        default:
            error_beep();
            break;
        }
        close_menu();
    }
}
