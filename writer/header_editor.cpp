/*
 * Runs the header editor as two nested loops. The outer one loads the header, fills the buffers
 * and builds the form; the inner one runs the form and hands each exit key to carry_out. The Next
 * value that comes back decides what follows: form keeps the edits and goes on, reread starts the
 * outer loop again, accepted and left end the editor. All of it works on current_header and
 * header_form, which the attribute screen and the lookups use too.
 */
#include "writer/header_editor.h"
#include "writer/header_form.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "reader/reader_state.h"
#include "reader/selection.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

namespace {

// What the form does after a key.
enum class Next { form, reread, accepted, left };

// page() treats a key it does not name as PgDn, so a key added here needs its own case there
// unless it should move forward.
bool paging_key(int key)
{
    switch (key) {
    case key_f8: case key_f9: case key_home: case key_ctrl_home: case key_end: case key_ctrl_end:
    case key_pgup: case key_ctrl_pgup: case key_pgdn: case key_ctrl_pgdn:
        return true;
    default:
        return false;
    }
}

// F10: the warnings, then the header as edited goes back to the base (mode 0) or to the
// caller.
Next accept()
{
    HeaderForm& f = header_form;
    MsgHeader edited = header_edited();
    // The warnings only inform: they return nothing, and accepting goes on whatever they show.
    header_warnings(edited);
    if (f.mode == header_edit_stored) {
        // A failed write was reported; the edits stay in the form.
        return header_write_changes(f.stored, edited) == 0 ? Next::reread : Next::form;
    }
    // The buffer may hold padding blanks, for instance from set_own_domain, so a field of blanks
    // counts as empty below.
    std::string domain = f.domain;
    strip_leading_blanks(domain);
    strip_trailing_blanks(domain);
    orig_domain = domain.empty() ? current_address.domain.substr(0, orig_domain_max) : domain;
    current_header = edited;
    return Next::accepted;
}

// The message keys of mode 0: another message (or area) is shown; edits not saved are
// dropped.
Next page(int key)
{
    switch (key) {
    case key_f8:
        area_select();
        break;
    case key_f9:
        msg_select();
        break;
    case key_home:
    case key_ctrl_home:
        current_msg = 1;
        break;
    case key_end:
    case key_ctrl_end:
        current_msg = msg_count;
        break;
    case key_pgup:
    case key_ctrl_pgup:
        // Paging wraps round: back from message 1 goes to the last one, and forward from the last
        // goes to 1.
        current_msg = current_msg <= 1 ? msg_count : static_cast<uint16_t>(current_msg - 1);
        break;
    default:
        current_msg = current_msg >= msg_count ? 1 : static_cast<uint16_t>(current_msg + 1);
        break;
    }
    // The area chosen with F8 may be empty; with no message to show, the editor ends.
    return msg_count == 0 ? Next::left : Next::reread;
}

// Declared early because carry_out and attributes call each other.
Next attributes();

Next carry_out(int key)
{
    const int mode = header_form.mode;
    switch (key) {
    case key_f10:
        return accept();
    case key_esc:
        return Next::left;
    case key_f3:
        select_name();
        return Next::form;
    case key_f4:
        select_address();
        return Next::form;
    case key_f6:
        header_node_lookup();
        return Next::form;
    case key_f7:
        return attributes();
    default:
        // Outside mode 0 the paging keys only beep, as there is no stored message to move from.
        if (mode == header_edit_stored && paging_key(key))
            return page(key);
        error_beep();
        return Next::form;
    }
}

// F7: the attribute screen over the header form.
Next attributes()
{
    const int key = attribute_screen(header_form.mode);
    if (key == key_esc)
        return Next::form;
    if (header_form.mode == header_edit_stored) {
        // In mode 0, F5 on the attribute screen saves the whole header, just as F10 does on the
        // form.
        if (key == key_f5)
            return accept();
        // F7 and F10 only lead back to the form. Passed on to carry_out, F7 would open the
        // attribute screen again and F10 would save. Other keys act as if pressed on the form, so
        // PgUp, for example, pages from here.
        if (key != key_f7 && key != key_f10)
            return carry_out(key);
    }
    return Next::form;
}

// The attribute screen alone (mode 0x80) on the header in memory.
int attributes_only()
{
    header_form.mode = header_attributes_only;
    // The state before any change, needed as the base that the edited header is compared with.
    const MsgHeader entry = current_header;
    // No form is shown in this mode, but header_node_lookup reads the address from these buffers.
    header_fill_buffers();
    for (;;) {
        const int key = attribute_screen(header_attributes_only);
        if (key == key_esc)
            return key_esc;
        if (key == key_f10) {
            // The edited header is set aside and current_header goes back to its entry value
            // before the write, so the changes are passed on as the difference between the two.
            const MsgHeader edited = current_header;
            current_header = entry;
            return header_write_changes(entry, edited) == 0 ? key_f10 : key_esc;
        }
        // Nothing was written, so the caller gets the same answer as for ESC.
        if (key == key_f7 || key == key_f5)
            return key_esc;
        if (key == key_f3)
            select_name();
        else if (key == key_f4)
            select_address();
        else if (key == key_f6)
            header_node_lookup();
        else
            error_beep();
    }
}

// Closes the editor's window.
struct OpenWindow {
    // Frees the fields before their window is closed, then clears the pointer, since header_form
    // outlives the editor.
    ~OpenWindow()
    {
        if (header_form.window) {
            form_free(header_form.window);
            win_close_window(header_form.window);
        }
        header_form.window = nullptr;
    }
};

}  // namespace

int header_editor(int mode)
{
    if (mode == header_attributes_only)
        return attributes_only();
    if (mode == header_edit_stored) {
        if (msg_count == 0)
            return key_esc;
        // Message 0 is no message, so editing starts at the first one.
        if (current_msg == 0)
            current_msg = 1;
    }
    header_form.mode = mode;
    header_form.window = win_open(ui_state.cols - 80, ui_state.rows - 25, 24, 74);
    if (!header_form.window)
        return key_esc;
    // From here on each return closes the window through this object, a failed read included.
    const OpenWindow open;
    win_set_frame(2);
    win_set_title(" Message Header Editor ");
    win_set_colors(slot_all, 1, 7, 0);
    win_set_colors(slot_frame, 3, 0, 0);
    win_set_colors(slot_title, 3, 0, 0);
    win_set_colors(slot_highlight, 7, 0, 0);
    win_show();

    for (;;) {
        // In the remaining mode, header_new, the header in current_header is the caller's and must
        // not be overwritten by a read.
        if (mode == header_edit_stored || mode == header_change) {
            if (msg_read_header() != 0)
                return key_esc;
            // The base for header_write_changes; it has to be taken before the user or the
            // attribute screen changes anything.
            header_form.stored = current_header;
        }
        header_fill_buffers();
        // On a repeated pass the old fields are still there, and header_add_fields would add a
        // second set on top of them.
        form_free(header_form.window);
        header_draw_texts();
        header_add_fields();
        form_pad_fields(header_form.window);
        Next next = Next::form;
        // The buffers are not refilled inside this loop, so typed text survives a lookup, a beep
        // or a failed save.
        while (next == Next::form) {
            next = carry_out(form_run(header_form.window));
            if (next == Next::form) {
                // The attribute screen may have changed what the labels show.
                header_draw_texts();
                form_show_fields(header_form.window);
            }
        }
        if (next == Next::left) {
            // Attributes applied but not saved do not outlive the editor.
            if (mode == header_edit_stored && msg_count != 0)
                msg_read_header();
            return key_esc;
        }
        if (next == Next::accepted)
            return key_f10;
    }
}
