/*
 * Asks for a file name and makes a copy of that file the new MSGTMP, returning 1 when the copy is
 * in place and 0 otherwise. The form stays open until the name is neither blank nor a directory,
 * or the user leaves with ESC. Only an accepted name leads to the removal of the old temporary
 * files and then to the copy.
 */
#include "writer/compose.h"

#include "core/temp_files.h"
#include "platform/file.h"
#include "platform/file_info.h"
#include "reader/format_message.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstring>

namespace {

// Copies the file into MSGTMP; false when it cannot be read or MSGTMP written.
bool copy_to_msgtmp(const std::string& name)
{
    File in;
    if (in.open(name, FileAccess::read, FileShare::deny_none) != 0)
        return false;
    // Opened after the source, so a source that cannot be opened creates no MSGTMP.
    File out;
    if (out.open(temp_text_name(), FileAccess::write, FileShare::deny_write, file_create | file_truncate) != 0)
        return false;
    char buffer[16384];
    for (;;) {
        const int64_t n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        // Zero bytes is the end of the file, so an empty source succeeds and gives an empty
        // MSGTMP.
        if (n == 0)
            return true;
        // A short write counts as a failure too.
        if (out.write(buffer, static_cast<size_t>(n)) != n)
            return false;
    }
}

}  // namespace

int import_message_dialog()
{
    Window* w = win_open(1, ui_state.rows - 9, 7, 80);
    if (!w)
        return 0;
    win_set_frame(3);
    win_set_colors(slot_all, 7, 1, 0);
    win_set_colors(slot_highlight, 1, 7, 8);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_colors(slot_title, 7, 0, 0);
    win_set_title(" Import message ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to import or ESC to abort");
    form_label(1, 2, w, "File to import:");
    // Room for the 65 characters of the picture and the closing zero.
    char name[66] = {};
    static const std::string picture(65, '_');  // kept by the form while it runs
    if (FormField* f = form_add_field(1, 3, 'a', name, picture.c_str(), w))
        form_set_help(40, 6, "impfile   ", f);
    form_pad_fields(w);
    std::string chosen;
    const int key = form_run_until(w, [&] {
        chosen = name;
        // Trimmed in the copy only; a field holding nothing but blanks counts as empty.
        while (!chosen.empty() && (chosen.back() == ' ' || chosen.back() == '\t'))
            chosen.pop_back();
        if (chosen.empty()) {
            error_box(" Invalid parameter ");
            return FormCheck::again;
        }
        if (file_info(chosen).is_dir) {
            error_box(" Name refers to a directory ");
            return FormCheck::again;
        }
        return FormCheck::accept;
    });
    // ESC leaves before the temporary files are touched, so an earlier MSGTMP stays.
    if (key == key_esc) {
        form_free(w);
        win_close_window(w);
        return 0;
    }
    // Must come before the copy, which writes to the temporary text file itself.
    remove_temp_files();
    const bool copied = copy_to_msgtmp(chosen);
    form_free(w);
    win_close_window(w);
    if (!copied && file_info(chosen).exists) {
        error_box(" Cannot read the file ");
        status_wait_any();
    }
    return copied && file_info(temp_text_name()).exists ? 1 : 0;
}
