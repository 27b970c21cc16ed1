#include "writer/replies.h"

#include "core/text_clean.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"
#include "writer/header_form.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool empty_text(const char* buffer)
{
    std::string s = buffer;
    strip_leading_blanks(s);
    return s.empty();
}

// Leaving the point field looks the node up as the header editor does, for the cost.
int check_carbon_node(char*)
{
    // Takes the node from its own buffer, since the field being left holds the point; zone and net
    // are read from header_form, and the cost is written there.
    return check_dest_node(header_form.dest_node);
}

}  // namespace

int carbon_dialog(CarbonCopy& carbon)
{
    status_close();
    const bool net = header_netmail_area();
    HeaderForm& f = header_form;
    // The address and cost share the header editor's buffers, which the user-list lookup
    // and the nodelist check fill in.
    char name[36] = {};
    f.dest_zone[0] = f.dest_net[0] = f.dest_node[0] = '\0';
    std::snprintf(f.dest_point, sizeof f.dest_point, "0");
    std::snprintf(f.cost, sizeof f.cost, "0");
    Window* w = net ? win_open(4, ui_state.rows - 12, 11, 55) : win_open(4, ui_state.rows - 7, 6, 55);
    if (!w)
        return 0;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Who gets this carbon? ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to accept or ESC to abort");
    Window* const editor_window = f.window;
    FormField* const editor_cost = f.cost_field;
    f.window = w;
    f.cost_field = nullptr;

    static const std::string name_picture(35, '_'), digits(5, '_');
    form_label(1, 2, w, "Name:");
    if (FormField* field = form_add_field(8, 2, 'a', name, name_picture.c_str(), w))
        field->f1_callback = to_user_lookup;
    if (net) {
        struct Row {
            const char* label;
            char* buffer;
            const char* help;
            int help_y;
        };
        const Row rows[] = {
            {"Zone:", f.dest_zone, "carbzone  ", 5}, {"Net:", f.dest_net, "carbnet   ", 5},
            {"Node:", f.dest_node, "carbnode  ", 6}, {"Point:", f.dest_point, "carbpoint ", 6},
            {"Cost:", f.cost, "carbcost  ", 7},
        };
        int y = 3;
        for (const Row& r : rows) {
            form_label(1, y, w, r.label);
            FormField* field = form_add_field(8, y, 'N', r.buffer, digits.c_str(), w);
            if (field) {
                form_set_help(40, r.help_y, r.help, field);
                if (r.buffer == f.dest_point)
                    field->validate = check_carbon_node;
                if (r.buffer == f.cost)
                    f.cost_field = field;
            }
            ++y;
        }
    }
    form_pad_fields(w);

    const int accepted = form_run_until(w, [&] {
        form_trim_fields(w);
        if (net) {
            if (empty_text(f.dest_zone) || empty_text(f.dest_net) || empty_text(f.dest_node) ||
                empty_text(f.dest_point) || text_atoi(f.dest_zone) == 0 || text_atoi(f.dest_net) == 0) {
                error_box(" You must fill in all fields! ");
                status_wait_any();
                form_pad_fields(w);
                return FormCheck::again;
            }
        } else if (empty_text(name)) {
            return FormCheck::leave;
        }
        std::snprintf(carbon.name, sizeof carbon.name, "%s", name);
        if (net) {
            carbon.zone = static_cast<uint16_t>(text_atoi(f.dest_zone));
            carbon.net = static_cast<uint16_t>(text_atoi(f.dest_net));
            carbon.node = static_cast<uint16_t>(text_atoi(f.dest_node));
            carbon.point = static_cast<uint16_t>(text_atoi(f.dest_point));
            carbon.cost = static_cast<int16_t>(text_atoi(f.cost));
        }
        return FormCheck::accept;
    }) == key_f10;
    f.window = editor_window;
    f.cost_field = editor_cost;
    form_free(w);
    win_close_window(w);
    return accepted;
}
