/*
 * Draws the main menu over a fresh backdrop and fills it from the current area, address and
 * message path. The messages are recounted first, because the top row shows their number. The rows
 * are then written from top to bottom through put_line, and the window stays open for the caller.
 */
#include "penmark/main_menu.h"

#include "base/area_files.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/globals.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void put_line(int row, const char* text)
{
    char line[80];
    // Width pads and precision cuts to 65 characters, so a row is filled exactly and cannot run
    // into the frame.
    std::snprintf(line, sizeof line, "%-65.65s", text);
    win_goto(0, row);
    win_puts(line);
}

}  // namespace

void main_menu_backdrop()
{
    scr_backdrop(0xB0, 7, 0x70, " Penmark for Linux  Version 1.20 ");
}

int main_menu_top()
{
    // 25 rows give 2 and 50 give 14; the floor of 1 applies on small screens.
    return std::max(1, (ui_state.rows - 21) / 2);
}

Window* main_menu_open()
{
    msg_count = area_msg_count(current_area);
    main_menu_backdrop();
    // Inside the frame, 20 by 67 leaves the 18 rows of 65 columns written below.
    Window* w = win_open(6, main_menu_top(), 20, 67);
    if (!w)
        return nullptr;
    win_set_frame(1);
    win_set_title(" Main Menu ");
    win_set_colors(slot_all, 0, 3, 8);
    win_set_colors(slot_highlight, 1, 7, 0);
    win_set_colors(slot_frame, 0, 1, 0);
    win_set_colors(slot_title, 0, 3, 0);
    win_show();

    char text[160];
    // Without a current area record, the placeholder's name is shown.
    const std::string& name = current_area_rec ? current_area_rec->name : area_placeholder.name;
    std::snprintf(text, sizeof text, "[A]rea change (#%u/%1.12s) (%u-%u) %s", current_area, name.c_str(),
                  msg_count ? 1u : 0u, msg_count, area_attr_letters().c_str());
    put_line(0, text);
    std::snprintf(text, sizeof text, "[C]hange address (%u:%u/%01u.%01u@%-1.24s)", current_address.zone,
                  current_address.net, current_address.node, current_address.point, current_address.domain.c_str());
    put_line(1, text);
    static const char* const fixed[] = {
        "[E]dit headers", "[G]lobally read new messages", "[I]nformation", "[P]ersonal message check",
        "[R]ead messages", "[S]can messages", "[W]rite message", "[Q]uit/Save LMR pointers (or ESC)",
        "Quit/[D]on't save LMR pointers", "[+]Print messages", "[-]Read through all areas",
    };
    int row = 2;
    for (const char* line : fixed)
        put_line(row++, line);
    // 42 characters of path bring the text to at most 63, so the closing parenthesis survives the
    // cut in put_line.
    std::snprintf(text, sizeof text, "[!]Change msg path (%s)",
                  msg_path.empty() ? "<DEFAULT DIR>" : msg_path.substr(0, 42).c_str());
    put_line(row++, text);
    for (const char* line : {"I[M]port mail", "E[X]port mail", "[#]Msg Area Maintenance", "[O]ther junk"})
        put_line(row++, line);
    return w;
}
