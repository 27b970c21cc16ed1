#include "ui/form.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

namespace {

bool editable(const FormField& f)
{
    return !f.display_only && f.buffer && form_positions(f.picture) > 0;
}

} // namespace

int form_run(Window* window, FormField* start)
{
    if (!window)
        return key_esc;
    const uint16_t saved_help_key = ui_state.help_key;
    form_show_fields(window);
    bool any_editable = false;
    for (const FormField* f = window->first_field; f; f = f->next)
        any_editable = any_editable || editable(*f);
    // A form with nothing to edit would pass its fields round for ever; it waits for a key.
    if (!any_editable) {
        const int key = mouse_wait(0, window);
        return key == key_enter ? key_f10 : key;
    }

    FormField* f = start ? start : window->first_field;
    int result = key_esc;
    for (bool running = true; running;) {
        help_set_topic(f->help_x, f->help_y, f->help_key);
        ui_state.help_key = f->f1_callback ? 0 : saved_help_key;
        int key = key_right;
        if (editable(*f)) {
            for (;;) {
                window->colors[slot_text] = window->colors[slot_highlight];
                form_show_field(*f, window);
                key = form_edit_field(saved_help_key, &f, window);
                if (key != key_esc && f->validate && f->validate(f->buffer)) {
                    status_wait();
                    continue;
                }
                break;
            }
            window->colors[slot_text] = window->text_attr;
            form_show_field(*f, window);
        }
        switch (key) {
        case '\t':
        case key_enter:
        case key_right:
        case key_down:
            if (f->next) {
                f = f->next;
            } else if (key == key_enter) {
                result = key_f10;
                running = false;
            } else {
                f = window->first_field;
            }
            break;
        case key_shift_tab:
        case key_up:
        case key_left:
            f = f->prev ? f->prev : window->last_field;
            break;
        case key_f1:
            if (f->f1_callback) {
                f->f1_callback(f->buffer);
                form_show_field(*f, window);
            }
            break;
        default:
            result = key;
            running = false;
            break;
        }
    }
    ui_state.help_key = saved_help_key;
    return result;
}
