/*
 * Asks for the first settings in one form and hands them over trimmed and normalised. The form
 * edits the buffers of a Fields object, each with its own validator, and the check behind F10 goes
 * over them again, because a field can be left without its validator running. A refusal passes
 * back the buffer concerned, from which field_of finds the field to put the cursor in. The
 * settings are filled only after the form is accepted and closed.
 */
#include "install/field_text.h"
#include "install/install.h"
#include "install/install_checks.h"
#include "install/install_texts.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "platform/input.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstring>
#include <string>

namespace {

// Each buffer is one byte longer than its field and starts zeroed, so the text stays terminated.
// The addresses of these buffers also identify the fields, so the object must stay in place while
// the form is in use.
struct Fields {
    char start[6] = {};
    char net_board[6] = {};
    char name[36] = {};
    char address[36] = {};
    char nodelist[77] = {};
    char editor[77] = {};
    char origin[49] = {};
};

// As long as the widest field; picture can serve no width above 76.
const std::string underscores(76, '_');

const char* picture(size_t width)
{
    // Points into the tail of the string: a width of 5 starts at character 71 and leaves five
    // underscores before the terminator.
    return underscores.c_str() + underscores.size() - width;
}

FormField* add(Window* w, int x, int y, int type, char* buffer, size_t width, const char* help_key,
               int (*validate)(char*))
{
    FormField* f = form_add_field(x, y, type, buffer, picture(width), w);
    if (!f)
        return nullptr;
    form_set_help(1, 1, help_key, f);
    f->validate = validate;
    return f;
}

// The field of the form that edits buffer.
FormField* field_of(Window* w, const char* buffer)
{
    // Compares addresses, not text, so buffer must be the very pointer the field was made with.
    for (FormField* f = w->first_field; f; f = f->next)
        if (f->buffer == buffer)
            return f;
    return nullptr;
}

// The first refusal of a field's check, for values the form let through without checking
// (a field left with ESC, or never entered), and the buffer refused; null when every
// field is good.
const char* first_refusal(const Fields& f, const char*& refused)
{
    // Only the verdict is wanted here; the rewritten text is thrown away.
    std::string normalised;
    const char* message = nullptr;
    // Once message is set the later checks are skipped, so refused always belongs to the message
    // returned. The order follows the form from top to bottom.
    for (const char* number : {f.start, f.net_board})
        if (!message && (message = area_number_check(number)))
            refused = number;
    if (!message && (message = name_check(f.name)))
        refused = f.name;
    if (!message && (message = address_check(f.address, normalised).message))
        refused = f.address;
    if (!message && (message = directory_check(f.nodelist, normalised)))
        refused = f.nodelist;
    if (!message && (message = filled_check(f.origin)))
        refused = f.origin;
    return message;
}

// The first vital field left empty, or null.
const char* vital_missing(const Fields& f)
{
    // The nodelist directory and the editor are not in the list, as both may stay empty.
    for (const char* vital : {f.start, f.net_board, f.name, f.address, f.origin})
        if (field_trim(vital).empty())
            return vital;
    return nullptr;
}

}  // namespace

bool config_dialog(InstallSettings& settings)
{
    Fields f;
    // Copying one byte less than the size keeps the final zero. install_dir has no final slash, so
    // the root gives "/NODELIST/".
    std::strncpy(f.nodelist, (settings.install_dir + "/NODELIST/").c_str(), sizeof f.nodelist - 1);

    // Laid out for 80 columns, centred on a wider screen.
    Window* w = win_open((ui_state.cols - 80) / 2, 5, 16, 80);
    if (!w)
        return false;
    win_set_frame(5);
    win_set_colors(slot_all, 1, 7, 8);
    win_set_colors(slot_highlight, 3, 0, 0);
    win_set_colors(slot_title, 1, 6, 8);
    win_set_title(" Initial configuration ");
    win_show();
    form_label(1, 2, w, "Area # to start at:");
    add(w, 24, 2, 'N', f.start, 5, "startat   ", check_1_512);
    form_label(1, 3, w, "Netmail area #:");
    add(w, 24, 3, 'N', f.net_board, 5, "netboard  ", check_1_512);
    form_label(1, 4, w, "Your name:");
    add(w, 24, 4, 'a', f.name, 35, "yourname  ", check_name);
    form_label(1, 5, w, "Your 5-D net address:");
    add(w, 24, 5, 'a', f.address, 35, "youraddr  ", check_address);
    form_label(1, 6, w, "Directory for nodelist/FIDOUSER.LST:");
    add(w, 1, 7, 'a', f.nodelist, 76, "nodelist  ", check_directory);
    form_label(1, 8, w, "String to spawn your editor:");
    add(w, 1, 9, 'a', f.editor, 76, "editorstr ", nullptr);
    form_label(1, 10, w, " * Origin:");
    add(w, 12, 10, 'a', f.origin, 48, "origin    ", check_filled);
    form_label(15, 12, w, "[F1] for help on any field, [F10] when finished");
    form_pad_fields(w);

    // After a refusal the cursor goes to the field to complete or mend.
    const auto check = [&]() -> FormCheckResult {
        // Empty fields come first, so that they get the plain request to complete them and not the
        // refusal of a single check.
        if (const char* empty = vital_missing(f)) {
            error_box(" Missing vital information; please complete ");
            status_wait_any();
            return {FormCheck::again, field_of(w, empty)};
        }
        const char* refused = nullptr;
        if (const char* message = first_refusal(f, refused)) {
            error_box(message);
            status_wait_any();
            return {FormCheck::again, field_of(w, refused)};
        }
        return FormCheck::accept;
    };
    // ESC only starts the form again, unless no key can ever come.
    int key = key_esc;
    // The form runs at least once. The buffers are kept between rounds, so ESC does not lose what
    // was typed.
    do
        key = form_run_until(w, check);
    while (key == key_esc && !input_exhausted());
    const bool accepted = key == key_f10;
    // The form goes before its window, and both go before the buffers in f.
    form_free(w);
    win_close();
    if (!accepted)
        return false;

    std::string address;
    // Called again for the normalised text alone; the result can be ignored because the form
    // accepted the address. The blanks left by a cut domain are trimmed below.
    address_check(f.address, address);
    settings.start_area = field_trim(f.start);
    settings.net_board = field_trim(f.net_board);
    settings.name = field_trim(f.name);
    settings.address = field_trim(address);
    settings.nodelist_dir = directory_normalise(f.nodelist);
    settings.editor = field_trim(f.editor);
    settings.origin = field_trim(f.origin);
    // An empty field and "/" both normalise to the empty text, so the field itself is asked: empty
    // means no nodelist directory, "/" means the root.
    if (!field_trim(f.nodelist).empty()) {
        const std::string dir = settings.nodelist_dir.empty() ? "/" : settings.nodelist_dir;
        // Creation also fails when the directory exists already, which is fine. A real failure is
        // only shown, and the settings are still accepted.
        if (directory_create(dir) != 0 && !file_info(dir).is_dir) {
            error_box(" Can't create the nodelist directory ");
            status_wait_any();
        }
    }
    return true;
}
