/*
 * Exports one message of the current area to a file. export_dialog asks for the number, the file
 * name and the quote choice, and its accept callback checks them and settles whether an existing
 * file is overwritten or appended to. A message to be quoted, or one with was_encrypted set and a
 * crypt_key present, is written at once by export_here, which switches current_msg and
 * current_header to it and back. Any other goes as a PrintJob to print_thread_start, and the
 * dialog then returns.
 */
#include "reader/export_print.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "platform/file_info.h"
#include "reader/format_message.h"
#include "reader/output_run.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// One position for each character that name[66] holds before its terminator.
const std::string name_picture(65, '_');

std::string root_name()
{
    char extension[8];
    // The area number in hex is the extension: area 10 gives .00a, area 300 gives .12c.
    std::snprintf(extension, sizeof extension, ".%03x", current_area);
    return *config.use_root_name + extension;
}

std::string trimmed(const char* text)
{
    std::string s = text;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

enum class Answer { reenter, overwrite, append };

// " Exists... " for a file that is there: overwrite, append or type another name.
Answer ask_exists()
{
    status_box(" Exists...[O]verwrite [A]ppend [R]eEnter? [A] ");
    for (;;) {
        const int key = key_get();
        // toupper takes only character values, so key codes from 128 up are left as they are.
        const int upper = key < 128 ? std::toupper(key) : key;
        if (upper == 'R' || key == key_esc) {
            // Only this answer goes back to the form, so the box is closed here; after the other
            // two export_dialog closes it.
            status_close();
            return Answer::reenter;
        }
        if (upper == 'O')
            return Answer::overwrite;
        if (upper == 'A' || key == key_enter)
            return Answer::append;
        error_beep();
    }
}

// The message chosen, written in the foreground with the formatter; current_msg and
// current_header stay as they were. False when the formatter wrote nothing.
bool export_here(uint16_t msg, const std::string& name, bool overwrite, bool as_quotes)
{
    const uint16_t saved_msg = current_msg;
    // msg_read_header loads the chosen message over current_header, so the one on display is kept
    // aside.
    const MsgHeader saved_header = current_header;
    const std::string saved_domain = orig_domain;
    current_msg = msg;
    if (msg_read_header() != 0) {
        current_msg = saved_msg;
        current_header = saved_header;
        return false;
    }
    Window* w = win_open(0, ui_state.rows - 7, 19, ui_state.cols);
    if (w) {
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);
        win_set_title(" Exporting message ");
        win_show();
    }
    const bool address_lines = current_area_rec && (current_area_rec->attributes & (area_net | area_alternate));
    int written = 0;
    {
        OutputRun run(overwrite);
        written = format_message(address_lines, as_quotes ? format_quote : format_export, w, "", "", name);
        // Written text counts only once finish succeeds; a false result makes export_dialog open
        // the dialog again.
        if (written && !run.finish()) {
            printer_not_ready_box();
            written = 0;
        }
    }
    if (w)
        win_close_window(w);
    current_msg = saved_msg;
    current_header = saved_header;
    orig_domain = saved_domain;
    return written != 0;
}

}  // namespace

void export_dialog()
{
    // Goes round again only when export_here fails; every other way through returns.
    for (;;) {
        if (config.use_root_name)
            config.export_name = root_name();
        Window* w = win_open(1, ui_state.rows - 9, 7, 80);
        if (!w)
            return;
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);
        win_set_title(" Export message ");
        win_show();
        form_label(0, 0, w, " F10 to export or ESC to abort");

        char number[6];
        std::snprintf(number, sizeof number, "%u", current_msg);
        char name[66];
        std::snprintf(name, sizeof name, "%s", config.export_name.c_str());
        char label[32];
        std::snprintf(label, sizeof label, "Export #(1-%u):", msg_count);
        form_label(1, 2, w, label);
        if (FormField* f = form_add_field(21, 2, 'N', number, "_____", w))
            form_set_help(1, 1, "export#   ", f);
        form_label(1, 3, w, "Filename:");
        if (FormField* f = form_add_field(11, 3, 'a', name, name_picture.c_str(), w))
            form_set_help(1, 1, "exportname", f);
        form_label(1, 4, w, "( ) As Quotes");
        // The field edits print_options itself, so the tick outlasts the dialog.
        if (FormField* f = form_add_field(2, 4, 'O', print_options.as_quotes, "_", w))
            form_set_help(1, 1, "asquote   ", f);
        form_pad_fields(w);

        bool overwrite = false;
        std::string file;
        long msg = 0;
        const bool go = form_run_until(w, [&] {
            file = trimmed(name);
            msg = std::strtol(number, nullptr, 10);
            // The range check comes before the casts to uint16_t below, where 65537 would turn
            // into 1.
            if (file.empty() || msg < 1 || msg > msg_count) {
                error_box(" Invalid parameter ");
                status_wait_any();
                return FormCheck::again;
            }
            // Stored before the questions about the file, so the name is kept even after a ReEnter
            // and ESC.
            config.export_name = file;
            // The area's own export file is always appended to.
            if (!(config.use_root_name && text_equal_any_case(file, root_name()))) {
                const FileInfo info = file_info(file);
                if (info.exists && info.is_dir) {
                    error_box(" Name refers to a directory ");
                    status_wait_any();
                    return FormCheck::again;
                }
                // A new file needs no question and leaves overwrite false.
                if (info.exists) {
                    const Answer answer = ask_exists();
                    if (answer == Answer::reenter)
                        return FormCheck::again;
                    overwrite = answer == Answer::overwrite;
                }
            }
            return FormCheck::accept;
        }) == key_f10;
        status_close();
        form_free(w);
        win_close_window(w);
        if (!go)
            return;

        const bool as_quotes = ticked(print_options.as_quotes);
        // The PrintJob filled in below is given no quote choice and no key, so these cases are
        // written in the foreground.
        if (as_quotes || (was_encrypted && !crypt_key.empty())) {
            if (export_here(static_cast<uint16_t>(msg), file, overwrite, as_quotes))
                return;
            continue;
        }
        PrintJob job;
        job.area = current_area;
        // The same number at both ends makes the job one message long.
        job.first = job.last = static_cast<uint16_t>(msg);
        job.mode = print_job_export;
        job.show_kludges = show_kludges ? 1 : 0;
        std::snprintf(job.file_name, sizeof job.file_name, "%s", file.c_str());
        job.ansi_area = current_area_rec && (current_area_rec->attributes & area_ansi) ? 1 : 0;
        job.overwrite = overwrite ? 1 : 0;
        print_thread_start(job);
        // yield only offers the processor to other threads; the job may still be unfinished on
        // return.
        std::this_thread::yield();
        return;
    }
}
