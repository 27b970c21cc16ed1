#include "writer/replies.h"

#include "core/globals.h"
#include "core/text_clean.h"
#include "nodelist/nodelist.h"
#include "platform/clock.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>

namespace {

// Kept from one bomb run to the next for the whole run of the program.
char bomb_zone[6] = {};
char bomb_net[6] = {};

}  // namespace

// An entry's zone is taken from the last zone-start entry before it, whose net field holds the
// zone number. For zone 2, net 280 the scan passes the entry that starts zone 2, then returns the
// index of the first later one with net 280. Entries ahead of the first zone start count as zone
// 0.
std::optional<uint32_t> bomb_first_node(BombTarget target)
{
    uint16_t zone = 0;
    for (uint32_t i = 0; i < nodelist_index.size(); ++i) {
        const NodeIndexEntry& e = nodelist_index[i];
        if (e.node == node_zone_start)
            zone = e.net;
        else if (zone == target.zone && e.net == target.net)
            return i;
    }
    return std::nullopt;
}

int bomb_dialog(BombTarget& target)
{
    if (nodelist_index.empty()) {
        error_box(" No nodelist -- can't bomb ");
        status_wait_any();
        return 0;
    }
    status_close();
    Window* w = win_open(4, ui_state.rows - 9, 8, 40);
    if (!w)
        return 0;
    win_set_frame(3);
    win_set_colors(slot_all, 1, 7, 8);
    win_set_colors(slot_frame, 7, 1, 0);
    win_set_colors(slot_highlight, 7, 0, 8);
    win_set_colors(slot_title, 0, 3, 8);
    win_set_title(" Bomb Run ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to bomb net shown or ESC to abort");
    if (text_atoi(bomb_zone) == 0)
        std::snprintf(bomb_zone, sizeof bomb_zone, "%u", current_address.zone);
    if (text_atoi(bomb_net) == 0)
        std::snprintf(bomb_net, sizeof bomb_net, "%u", current_address.net);
    static const std::string digits(5, '_');
    form_label(1, 3, w, "Zone:");
    form_label(1, 4, w, "Net:");
    if (FormField* f = form_add_field(9, 3, 'N', bomb_zone, digits.c_str(), w))
        form_set_help(40, 5, "bombzone  ", f);
    if (FormField* f = form_add_field(9, 4, 'N', bomb_net, digits.c_str(), w))
        form_set_help(40, 6, "bombnet   ", f);
    form_pad_fields(w);

    const int accepted = form_run_until(w, [&] {
        const int64_t zone = text_atoi(bomb_zone), net = text_atoi(bomb_net);
        if (zone <= 0 || net <= 0 || zone > UINT16_MAX || net > UINT16_MAX) {
            error_box(" You must fill in all fields! ");
            status_wait_any();
            return FormCheck::again;
        }
        const BombTarget t{static_cast<uint16_t>(zone), static_cast<uint16_t>(net)};
        if (!bomb_first_node(t)) {
            error_box(" Unknown net--can't bomb ");
            status_wait_any();
            return FormCheck::again;
        }
        target = t;
        status_box(" I sure hope you know what you're doing... ");
        clock_sleep_ms(1000);
        status_close();
        return FormCheck::accept;
    }) == key_f10;
    form_free(w);
    win_close_window(w);
    return accepted;
}
