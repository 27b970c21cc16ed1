#include "reader/format_message.h"

#include "base/current_header.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <cstring>

namespace {

// The NoQuotes box keeps its state from one reply to the next.
char no_quotes_box[2] = {check_off, '\0'};

}  // namespace

std::string quote_string_dialog()
{
    const MsgHeader& h = current_header;
    const std::string fallback = default_quote_string(std::string(h.from.data(), strnlen(h.from.data(), h.from.size())));
    Window* w = win_open(3, ui_state.rows - 7, 7, 36);
    if (!w)
        return fallback;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Quote String ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to change or ESC for default");
    form_label(3, 2, w, "String:");
    form_label(3, 3, w, "( ) NoQuotes");
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%s", fallback.c_str());
    if (FormField* f = form_add_field(11, 2, 'a', buffer, "___________", w))
        form_set_help(40, 5, "quotestrng", f);
    if (FormField* f = form_add_field(4, 3, 'O', no_quotes_box, "_", w))
        form_set_help(40, 6, "noquotes  ", f);
    form_pad_fields(w);
    const int key = form_run_to_end(w);
    form_free(w);
    win_close_window(w);
    if (key == key_esc)
        return fallback;
    if (no_quotes_box[0] == check_on)
        return "NOQUOTE";
    // The field is padded with blanks, so the blank that ends a prefix (" JS> ") cannot
    // be told from the padding: the trailing blanks become one, and quoted lines read
    // " JS> Hello" as FidoNet readers write and quote them again.
    std::string prefix = buffer;
    while (!prefix.empty() && (prefix.back() == ' ' || prefix.back() == '\t'))
        prefix.pop_back();
    if (!prefix.empty())
        prefix += ' ';
    return prefix;
}
