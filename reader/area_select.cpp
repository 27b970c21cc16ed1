/*
 * Asks for an area and a message number in a dialog and makes both current. area_select fills the
 * shared area_select_form with the present values, lets the form edit its two buffers, and has
 * take_area act on them when the dialog is accepted; a result of 0 there keeps the dialog open. An
 * abort returns the area that was current at the start.
 */
#include "reader/selection.h"

#include "base/msg_access.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "reader/area_select_form.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <string>

namespace {

// The area the accepted dialog names, or 0 when its text names none (already refused by
// the validator when the field was left).
uint16_t take_area()
{
    std::string text = area_select_form.area;
    strip_leading_blanks(text);
    strip_trailing_blanks(text);
    // The first character tells a typed 0, which keeps the current area, from a name that has no
    // number in it.
    if (text_atoi(text) == 0 && text.starts_with('0')) {
        area_activate();
        return current_area;
    }
    const uint16_t area = area_text_number(text);
    if (area == 0 || area > 4095)
        return 0;
    area_change(area);
    const int64_t msg = text_atoi(area_select_form.msg);
    // The number is checked after area_change, against msg_count as it stands then; one outside 1
    // to msg_count becomes 0.
    current_msg = msg >= 1 && msg <= msg_count ? static_cast<uint16_t>(msg) : 0;
    msg_read_header();
    return area;
}

}  // namespace

uint16_t area_select()
{
    Window* w = win_open(3, ui_state.rows - 12, 9, 36);
    if (!w)
        return current_area;
    win_set_frame(5);
    win_set_title(" Area Selection ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to change or ESC to abort");
    area_select_form = AreaSelectForm();
    area_select_form.window = w;
    area_select_show_area(current_area);
    std::snprintf(area_select_form.area, sizeof area_select_form.area, "%u", current_area);
    // Five digits and the terminator fill msg exactly.
    std::snprintf(area_select_form.msg, sizeof area_select_form.msg, "%-5u", current_msg);
    form_label(1, 4, w, "Area #/name:");
    form_label(1, 5, w, "Msg #:");
    FormField* area_field = form_add_field(20, 4, 'a', area_select_form.area, "____________", w);
    FormField* msg_field = form_add_field(20, 5, 'N', area_select_form.msg, "_____", w);
    uint16_t result = current_area;
    if (area_field && msg_field) {
        area_field->validate = area_field_check;
        form_set_help(0, 0, "areamsg#  ", area_field);
        form_set_help(0, 0, "areamsg#  ", msg_field);
        form_pad_fields(w);
        form_run_until(w, [&] {
            if (const uint16_t area = take_area()) {
                result = area;
                return FormCheck::accept;
            }
            error_box(" Invalid area number ");
            return FormCheck::again;
        });
    }
    form_free(w);
    area_select_form.window = nullptr;
    win_close_window(w);
    return result;
}
