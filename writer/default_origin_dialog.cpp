/*
 * Lets the user edit the default origin and tear line in a small form. The form works on local
 * copies, and the configuration is written only when it ends with F10, so any other way out leaves
 * both values untouched.
 */
#include "writer/tear_origin.h"

#include "core/config.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>

namespace {

// Only the end is trimmed; leading blanks stay. A field of nothing but blanks gives an empty
// string.
std::string without_trailing_blanks(const char* text)
{
    std::string s = text;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

}  // namespace

void default_origin_dialog()
{
    // Each size is the picture's length plus the closing zero: 59 and 31 characters can be
    // entered. A longer configured value is cut to that here.
    char origin[60];
    char tear[32];
    std::snprintf(origin, sizeof origin, "%s", config.default_origin.c_str());
    std::snprintf(tear, sizeof tear, "%s", config.tear_line.c_str());
    Window* w = win_open(3, ui_state.rows - 7, 7, 76);
    if (!w)
        return;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Default Origin ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to change or ESC to exit");
    form_label(1, 2, w, "* Origin:");
    form_label(1, 3, w, "--- Tearline:");
    // The form keeps the pictures for as long as it runs.
    static const std::string origin_picture(59, '_'), tear_picture(31, '_');
    if (FormField* f = form_add_field(14, 2, 'a', origin, origin_picture.c_str(), w))
        form_set_help(40, 6, "changeorig", f);
    if (FormField* f = form_add_field(17, 3, 'a', tear, tear_picture.c_str(), w))
        form_set_help(40, 6, "changetear", f);
    form_pad_fields(w);
    const int key = form_run_to_end(w);
    form_free(w);
    win_close_window(w);
    // The buffers belong to this function, so they can still be read after the form and its window
    // are gone.
    if (key != key_f10)
        return;
    config.default_origin = without_trailing_blanks(origin);
    config.tear_line = without_trailing_blanks(tear);
}
