/*
 * Shows the 32 attribute bits of current_header as two columns of check fields and stores them
 * back when the user leaves with a key that applies. The form works on local buffers, so ESC
 * leaves the header as it was. The mode decides the key line, which keys end the dialog and which
 * of them save. The key is returned, and it is ESC as well when the window cannot be opened.
 */
#include "writer/header_form.h"

#include "base/current_header.h"
#include "core/areas.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

namespace {

// The index is the bit number in attr: "Kill" at 7 stands for 0x80.
constexpr const char* standard_names[16] = {
    "Private", "Crash", "Read", "Sent", "File", "Forward", "Orphan", "Kill",
    "Local",   "XX1",   "XX2",  "FReq", "RReq", "Receipt", "Audit Rq", "Update Rq",
};
constexpr const char* extra_names[16] = {
    "Deleted", "Anonymous", "Echo",       "Net",      "Hold",     "Host Rt",  "Scanned",  "Keep",
    "Treated", "Packed",    "GroupScanned", "RFCScanned", "Reserved", "Reserved", "Reserved", "Tagged",
};

// Extra bits 9 to 14 are the board's own bookkeeping.
bool protected_extra(int bit)
{
    // From Packed to the last Reserved; Treated at 8 and Tagged at 15 are not protected.
    return bit >= 9 && bit <= 14;
}

bool applies(int mode, int key)
{
    if (mode == 1 || mode == 2)
        return key == key_f7;
    return key == key_f7 || key == key_f10 || key == key_f5;
}

}  // namespace

int attribute_screen(int mode)
{
    MsgHeader& h = current_header;
    char standard[16][2] = {}, extra[16][2] = {};
    for (int i = 0; i < 16; ++i) {
        standard[i][0] = (h.attr >> i) & 1 ? check_on : check_off;
        extra[i][0] = (h.attr2 >> i) & 1 ? check_on : check_off;
    }
    Window* w = win_open(ui_state.cols - 42, ui_state.rows - 22, 21, 40);
    if (!w)
        return key_esc;
    win_set_frame(3);
    win_set_title(" Message Attributes ");
    win_set_colors(slot_all, 1, 7, 8);
    win_set_colors(slot_frame, 7, 1, 0);
    win_set_colors(slot_highlight, 7, 0, 8);
    win_set_colors(slot_title, 0, 3, 8);
    win_show();
    form_label(0, 0, w, " Standard ");
    form_label(18, 0, w, " Extra ");
    for (int i = 0; i < 16; ++i) {
        form_label(1, i + 1, w, "( )");
        form_label(5, i + 1, w, standard_names[i]);
        form_label(19, i + 1, w, "( )");
        form_label(23, i + 1, w, extra_names[i]);
    }
    if ((mode & 0x7f) == 0) {
        win_goto(0, 18);
        win_printf(" Msg#%u/%u %s", current_msg, msg_count, area_attr_letters().c_str());
    }
    win_goto(0, 19);
    win_puts(mode == 0x80 ? " ESC=quit  F10=save" : mode == 0 ? " ESC F7=keep F5=qsave F10=save" : " ESC F7=keep ");

    const bool maintainer = is_maintainer();
    for (int i = 0; i < 16; ++i)
        if (FormField* f = form_add_field(2, i + 1, 'O', standard[i], "_", w))
            form_set_help(1, 1, "fidoattr  ", f);
    for (int i = 0; i < 16; ++i)
        if (FormField* f = form_add_field(20, i + 1, 'O', extra[i], "_", w)) {
            form_set_help(1, 1, "korrinattr", f);
            // Protected bits are still gathered below with the rest, so saving does not clear
            // them.
            f->display_only = protected_extra(i) && !maintainer;
        }
    form_pad_fields(w);

    int key = key_esc;
    for (;;) {
        key = form_run(w);
        // Modes 0 and 0x80 end on whatever key the form returns and leave its meaning to the
        // caller; the others beep until ESC or a key that applies.
        if (key == key_esc || mode == 0 || mode == 0x80 || applies(mode, key))
            break;
        error_beep();
    }
    if (key != key_esc && applies(mode, key)) {
        // Both words are rebuilt from zero, as the 16 fields cover every bit; marks at 0 and 8
        // give 0x0101.
        uint16_t attr = 0, attr2 = 0;
        for (int i = 0; i < 16; ++i) {
            attr |= static_cast<uint16_t>((standard[i][0] == check_on) << i);
            attr2 |= static_cast<uint16_t>((extra[i][0] == check_on) << i);
        }
        h.attr = attr;
        h.attr2 = attr2;
    }
    form_free(w);
    win_close_window(w);
    return key;
}
