/*
 * Puts up a window of set-up facts and then waits on keys that open further screens over it. The
 * text is written once, before the key loop; after that each turn shows the key box, takes one key
 * and either runs a sub-screen or ends. What is shown comes from the shared configuration, the
 * nodelist and the current area's record, none of which is changed here.
 */
#include "reader/info_screen.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "nodelist/nodelist.h"
#include "platform/file_info.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <string>

namespace {

// The names of the area attribute bits, in the three lines the screen shows them.
struct AttrName {
    // Tested against the area's attributes with a plain AND, so a name appears as soon as its bit
    // is set.
    uint32_t bit;
    // Carries its own trailing blank, because the names found are written one after the other with
    // nothing put between them.
    const char* name;
};
constexpr AttrName attr_lines[3][6] = {
    {{area_no_origins, "NoOrigins "}, {area_ansi, "ANSI "}, {area_private, "Private "}, {area_public, "Public "},
     {area_echo, "Echo "}, {area_net, "Net"}},
    {{area_mci, "MCI "}, {area_read_only, "ReadOnly "}, {area_alternate, "Alternate "}, {area_alt_echo, "Alt Echo "},
     {area_anonymous, "Anonymous "}, {area_real, "Real"}},
    {{area_extern, "Extern "}, {area_force, "Force "}, {area_assoc, "Assoc "}, {area_comp_ok, "CompOK "},
     {area_group, "Group "}, {area_rfc0822, "RFC0822 "}},
};

void show_lines()
{
    win_type("  Penmark is a message reader for the Korrin(no tm) message base.\n");
    win_type("  Kst version 1.9 or higher is needed for FIDO(tm) net/echo mail.\n");
    win_type("          A FidoNet compatible mailer is also required\n");
    win_typef("  This copy of Penmark was built on %s at %s\n", __DATE__, __TIME__);
    win_typef("  Line pointers: %u\n\n", config.lines);
    // An empty msg_path is shown as a marker instead of a blank line.
    win_typef("  Current Message Directory:\n %s\n", msg_path.empty() ? "<DEFAULT DIR>" : msg_path.c_str());

    // An unset directory becomes an empty string, which leaves the bare file names below relative
    // to the working directory.
    const std::string nodelist_dir = config.nodelist_dir.value_or("");
    if (nodelist_count() != 0) {
        win_typef("  %lu Nodes listed in nodelist", static_cast<unsigned long>(nodelist_count()));
        if (!nodelist_dir.empty())
            win_typef(" in path:\n %s", nodelist_dir.c_str());
        win_type("\n");
    } else {
        win_type("\n No nodelist in use\n");
    }
    // The directory and the file name are joined as they stand, so the configured value has to end
    // in its own separator. Only the presence of the files is tested; neither is opened here.
    win_type(file_info(nodelist_dir + "FidoUser.IDX").exists ? "  Indexed" : "  Unindexed");
    if (!file_info(nodelist_dir + "FidoUser.LST").exists)
        win_type(" No ");
    win_type(" FidoUser.Lst is available");

    // Without a current area the placeholder record stands in, so the lines below can read area
    // without a null test.
    const AreaRecord& area = current_area_rec ? *current_area_rec : area_placeholder;
    // The number in brackets is the low 16 bits of the attributes only, while the names below are
    // tested against the full value.
    win_typef("\n\n  Current area attributes: %s (%u)\n\n ", area_attr_letters(area).c_str(),
               static_cast<unsigned>(area.attributes & 0xFFFF));
    for (const auto& line : attr_lines) {
        for (const AttrName& a : line)
            if (area.attributes & a.bit)
                win_type(a.name);
        // The blank after the line break indents the next row of names; a row with no bit set
        // still takes up its line.
        win_type("\n ");
    }
    // Indexes are stored from 1, with 0 for none: alias_index 3 reads aliases[2]. An index past
    // the end of the list is passed over, and the address below follows the same rule.
    if (area.alias_index != 0 && area.alias_index <= config.aliases.size())
        win_typef("\n  Area alias: \"%s\"", config.aliases[area.alias_index - 1].c_str());
    if (area.address_index != 0 && area.address_index <= config.addresses.size()) {
        const NodeAddress& a = config.addresses[area.address_index - 1];
        win_typef("\n  Area addr: %u:%u/%01u.%01u@%s", a.zone, a.net, a.node, a.point, a.domain.c_str());
    }
}

// The window of the user commands, " Hmmm... " when none is defined.
void user_commands()
{
    // Looks for at least one filled slot first, so that an empty set gives a short notice and
    // never opens the window.
    bool any = false;
    for (const auto& command : config.fkeys)
        any = any || command.has_value();
    if (!any) {
        status_box_titled(" Hmmm... ", " No ALT_Fkeys set up. ");
        status_wait_any();
        return;
    }
    Window* w = win_open(1, 3, ui_state.rows - 2, ui_state.cols - 2);
    if (!w)
        return;
    help_set_topic(0, 0, "infof2    ");
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" ALT-FKeys ");
    win_show();
    // The number printed is the slot's place, not a running count: with slots 0 and 2 filled the
    // list reads 01 and 03.
    for (unsigned i = 0; i < config.fkeys.size(); ++i)
        if (config.fkeys[i])
            win_typef("%02u. %s\n", i + 1, config.fkeys[i]->c_str());
    status_box(" Any key ");
    status_wait_any();
    win_close_window(w);
}

}  // namespace

void info_screen()
{
    Window* w = win_open(2, ui_state.rows - 8, 25, 74);
    if (!w)
        return;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Quick Information on Penmark ");
    win_show();
    show_lines();
    // Runs until a key without a meaning here arrives; the window stays open under the
    // sub-screens.
    for (;;) {
        // Set again on each turn, since user_commands puts its own help topic in place.
        help_set_topic(0, 0, "infof1    ");
        status_box(" F1, F2, F3 or Any Key ");
        const int key = mouse_wait(0, nullptr);
        // The key box is closed before the key is acted on, so a sub-screen does not open with it
        // still up.
        status_close();
        if (key == key_f1 || key == '1') {
            // Help is not started from within help; F1 then does nothing and the loop asks again.
            if (ui_state.help_callback && !ui_state.in_help)
                mouse_run_help();
        } else if (key == key_f2 || key == key_pgup || key == '2') {
            user_commands();
        } else if (key == key_f3 || key == key_pgdn || key == '3') {
            info_area_analysis();
        } else {
            break;
        }
    }
    win_close_window(w);
}
