/*
 * Asks for the installation directory in a window with a single field, filled in beforehand with a
 * directory under HOME. The form edits a local buffer, and the check run by form_run_until copies
 * an acceptable text, normalised, into the settings. Only F10 makes the function return true.
 */
#include "install/field_text.h"
#include "install/install.h"
#include "install/install_checks.h"
#include "install/install_texts.h"
#include "platform/env_get.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstring>
#include <string>

namespace {

constexpr int directory_width = 65;

std::string default_directory()
{
    // Normalising drops a final slash, so HOME as "/home/ann/" gives "/home/ann/penmark/" without
    // a double one. With HOME unset the result is "/penmark/".
    std::string home = directory_normalise(env_get("HOME").value_or(""));
    return home + "/penmark/";
}

}  // namespace

bool ask_install_directory(InstallSettings& settings)
{
    // Laid out for 80 columns, centred on a wider screen.
    Window* w = win_open((ui_state.cols - 80) / 2, 12, 7, 80);
    if (!w)
        return false;
    win_set_frame(5);
    win_set_colors(slot_all, 1, 7, 8);
    win_set_colors(slot_highlight, 3, 0, 0);
    win_set_colors(slot_title, 1, 6, 8);
    win_set_title(" Penmark Installation Directory ");
    win_show();
    form_label(0, 0, w, "  [F1] for help, [F10] when finished");

    // The extra zero byte ends the text even when strncpy fills all 65 places and writes no
    // terminator.
    char buffer[directory_width + 1] = {};
    std::strncpy(buffer, default_directory().c_str(), directory_width);
    static const std::string picture(directory_width, '_');
    FormField* f = form_add_field(6, 2, 'a', buffer, picture.c_str(), w);
    if (f) {
        form_set_help(1, 1, "instalpath", f);
        f->validate = check_directory;
    }
    form_pad_fields(w);
    const bool accepted = form_run_until(w, [&] {
        // An empty field would install into the root directory.
        if (field_trim(buffer).empty()) {
            error_box(" Please start the path with / ");
            status_wait_any();
            return FormCheck::again;
        }
        // A lone "/" gets this far and is held as the empty text, which stands for the root.
        settings.install_dir = directory_normalise(buffer);
        return FormCheck::accept;
    }) == key_f10;
    form_free(w);
    win_close();
    return accepted;
}
