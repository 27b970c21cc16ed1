/*
 * Asks which messages of the current area to print and how, then prints them at once or starts a
 * background job. print_dialog fills a PrintForm from config, runs the form on those buffers and
 * reads them back; F10 then leads to print_thread_start or print_here. print_here walks the range
 * by moving current_msg and reading into current_header, and puts these globals back at the end.
 * Whole messages go through format_message, headers-only blocks through print_header_only with a
 * line counter kept for the whole job.
 */
#include "reader/export_print.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "reader/format_message.h"
#include "reader/format_steps.h"
#include "reader/output_run.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "reader/twit_list.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
// Its ticks and target carry over from one dialog to the next.
PrintOptions& print_options = *new PrintOptions();

namespace {

// Each picture is one character shorter than the buffer edited through it, which leaves room for
// the NUL: 73 for target[74], 47 for after_text[48], 11 for the [12] texts.
const std::string target_picture(73, '_');
const std::string text_picture_11(11, '_');
const std::string text_picture_47(47, '_');

// A printer text in its editable form: ESC shows as "~" and LF as "`".
void to_field(const std::string& text, char* buffer, size_t size)
{
    // A 12-byte buffer takes the first 11 characters. As the dialog stores its fields back, a
    // longer configured text is shortened for good.
    std::string shown = text.substr(0, size - 1);
    for (char& c : shown)
        c = c == '\x1b' ? '~' : c == '\n' ? '`' : c;
    std::snprintf(buffer, size, "%s", shown.c_str());
}

// Reverses to_field: ESC, "E", LF is edited as "~E`" and comes back as the same three characters.
// A "~" or "`" meant literally cannot be entered, since it turns into a control character.
std::string from_field(const char* buffer)
{
    std::string text = buffer;
    // The form pads fields with blanks, so blanks at the end are taken for padding; a text cannot
    // end in a blank of its own.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    for (char& c : text)
        c = c == '~' ? '\x1b' : c == '`' ? '\n' : c;
    return text;
}

// Edit buffers for one run of the dialog, sized with their NUL: five digits for a 16-bit message
// number, three for a byte setting. The reset, search and headers-only ticks are edited directly
// in print_options, while tagged and background live here and so start unticked each time.
struct PrintForm {
    char from[6], to[6];
    char page_length[4], top[4], bottom[4], left[4], width[4];
    char before_header[12], after_header[12], after_text[48], after_printing[12];
    char target[74];
    char tagged[2] = {check_off, 0};
    char background[2] = {check_off, 0};
};

void number(Window* w, int y, const char* label, char* buffer, const char* picture, const char* help,
            int (*check)(char*))
{
    form_label(1, y, w, label);
    // If the field cannot be added, the label stays and neither help nor check is installed.
    if (FormField* f = form_add_field(17, y, 'N', buffer, picture, w)) {
        form_set_help(1, 1, help, f);
        f->validate = check;
    }
}

void text(Window* w, int y, const char* label, char* buffer, const std::string& picture, const char* help)
{
    form_label(1, y, w, label);
    if (FormField* f = form_add_field(17, y, 'a', buffer, picture.c_str(), w))
        form_set_help(1, 1, help, f);
}

// The field sits one column right of the label, on the blank inside "( )": a label at column 37
// has its tick at 38.
void box(Window* w, int label_x, int y, const char* label, char* buffer, const char* help)
{
    form_label(label_x, y, w, label);
    if (FormField* f = form_add_field(label_x + 1, y, 'O', buffer, "_", w))
        form_set_help(1, 1, help, f);
}

// Keeps the low 8 bits: "66" gives 66, but "300" would give 44, so the fields read this way carry
// the check_1_255 validator. strtol stops at the padding blanks and gives 0 when there are no
// digits.
uint8_t low_byte(const char* buffer)
{
    return static_cast<uint8_t>(std::strtol(buffer, nullptr, 10) & 0xFF);
}

// Writes a printer text to an open target; LF goes out as CR LF and counts a line, FF
// starts the counter again.
void printer_text(FormatTarget& out, std::string_view text, uint16_t& counter)
{
    // For "A\fB\n" the counter ends at 1: FF sets it to 0, then LF counts one line. Other bytes,
    // ESC included, do not change it.
    for (const char c : text) {
        if (c == '\n') {
            out.write("\r\n");
            ++counter;
        } else {
            out.write(std::string_view(&c, 1));
            if (c == '\f')
                counter = 0;
        }
    }
}

// Opens the print target; false (after " Printer not ready ") when it is the printer and
// the printer cannot take the job. A file that cannot be opened is passed over silently.
bool open_target(FormatTarget& out, const std::string& target, bool& opened)
{
    // Callers need both answers: true with opened false means there is nothing to write to, yet
    // the job goes on.
    const FormatTarget::Opened result = out.open(target);
    opened = result == FormatTarget::opened;
    if (result == FormatTarget::not_ready) {
        out.close();
        printer_not_ready_box();
        return false;
    }
    return true;
}

// The three header lines of a headers-only print, with the job's own line counter.
bool print_header_only(const std::string& target, uint16_t& counter)
{
    FormatTarget out;
    bool opened = false;
    if (!open_target(out, target, opened))
        return false;
    if (!opened)
        return true;
    const MsgHeader& h = current_header;
    // The block takes 4 lines, its leading blank line included, and must stay clear of the bottom
    // margin. With page length 66 and bottom margin 6 the limit is 60: at counter 56 the block
    // still fits, at 57 it goes to a new page.
    if (static_cast<uint8_t>(config.page_length - config.bottom_margin) < counter + 4) {
        out.write("\f\r\n");
        // The line end sent after the form feed already uses up one line of the new page.
        counter = 1;
    }
    // With top margin 3 and counter 1, two empty lines go out. Further down the page the counter
    // is past the margin and nothing is added.
    while (counter < config.top_margin) {
        out.write("\r\n");
        ++counter;
    }
    out.write_fmt("\r\nFm: %-32.32s  To: %-32.32s\r\n", h.from.data(), h.to.data());
    out.write_fmt("Date: %-20.20s   Length: %5u   Addr: %u:%u/%u.%u\r\n", h.date.data(), h.text_length, h.orig_zone,
                  h.orig_net, h.orig_node, h.orig_point);
    out.write_fmt("Subj: %s\r\n", h.subject.data());
    counter = static_cast<uint16_t>(counter + 4);
    out.close();
    return true;
}

// The foreground job: messages from..to of the current area into the print window.
void print_here(uint16_t from, uint16_t to, const std::string& target, const std::string& reset, bool tagged_only)
{
    Window* w = win_open(1, ui_state.rows - 7, 19, ui_state.cols);
    if (w) {
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);
        win_set_title(" Printing -- ESCape to abort ");
        win_show();
    }
    // The loop overwrites the current message and header, and the formatter replaces orig_domain;
    // without these copies the reader would come back to the last message printed.
    const uint16_t saved_msg = current_msg;
    const MsgHeader saved_header = current_header;
    const std::string saved_domain = orig_domain;
    const bool search = ticked(print_options.search);
    const bool headers_only = ticked(print_options.headers_only);
    const bool address_lines = current_area_rec && (current_area_rec->attributes & (area_net | area_alternate));
    OutputRun run;
    uint16_t counter = 0;
    bool go = true;

    if (search) {
        // Placed one below the range so that the first message can match too. With from 10, a
        // result of 9 means nothing was found; that, or a match beyond the range, ends the job
        // before any output.
        current_msg = static_cast<uint16_t>(from - 1);
        const uint16_t found = msg_search(0, false);
        go = found != from - 1 && found <= to && found <= msg_count;
    }
    if (go && headers_only) {
        FormatTarget out;
        bool opened = false;
        go = open_target(out, target, opened);
        // Sent once for the whole headers-only job; its lines count towards the first page.
        if (opened)
            printer_text(out, config.before_header, counter);
        out.close();
    }
    if (go) {
        const uint16_t end = std::min(to, msg_count);
        uint16_t reached = 0;
        // n is wider than 16 bits so the loop can end: a uint16_t would wrap from 65535 to 0 and
        // never pass an end of 65535.
        for (uint32_t n = from; n <= end; ++n) {
            // Noted before the message is tested, so deleted and filtered messages count as passed
            // when last_read is raised below.
            reached = static_cast<uint16_t>(n);
            current_msg = static_cast<uint16_t>(n);
            const bool readable = msg_read_header() == 0;
            bool wanted = readable && !(current_header.attr2 & attr2_deleted) && !twit_match(current_header, false);
            if (wanted && search)
                wanted = search_match(search_criteria, current_header);
            if (wanted && tagged_only && !(current_header.attr2 & attr2_tagged))
                wanted = false;
            if (wanted && !headers_only)
                format_message(address_lines, format_print, w, "", reset, target);
            if (wanted && headers_only && !print_header_only(target, counter)) {
                // Also holds back the after-printing text, as the printer has refused the job.
                go = false;
                break;
            }
            if (key_ready()) {
                const int key = key_get();
                // Space or ESC leaves go set, so the after-printing text is still sent. Other keys
                // are swallowed and printing continues.
                if (key == ' ' || key == key_esc)
                    break;
            } else {
                clock_sleep_ms(0);
            }
        }
        // Areas count from 1, last_read from 0. The pointer only moves forward: reaching message
        // 20 raises a pointer of 12 to 20 but leaves one of 30.
        if (current_area <= config.total_areas && current_area >= 1 && current_area <= last_read.size() &&
            last_read[current_area - 1] < reached)
            last_read[current_area - 1] = reached;
    }
    if (go) {
        FormatTarget out;
        bool opened = false;
        if (open_target(out, target, opened) && opened)
            write_printer_text(out, config.after_printing);
        out.close();
    }
    if (!run.finish()) {
        printer_not_ready_box();
        status_wait_any();
    }
    current_msg = saved_msg;
    current_header = saved_header;
    orig_domain = saved_domain;
    status_box_titled(" Okay ", " Complete ");
    status_wait();
    if (w)
        win_close_window(w);
}


}  // namespace

void print_dialog()
{
    if (msg_count == 0)
        return;
    // Message numbers start at 1, so the form must not offer 0 as its first message.
    if (current_msg == 0)
        current_msg = 1;
    Window* w = win_open(1, ui_state.rows - 7, 20, 77);
    if (!w)
        return;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Print Messages ");
    win_show();
    form_label(0, 0, w, " F10 to print or ESC to abort");

    PrintForm f;
    std::snprintf(f.from, sizeof f.from, "%u", current_msg);
    std::snprintf(f.to, sizeof f.to, "%u", msg_count);
    std::snprintf(f.page_length, sizeof f.page_length, "%u", config.page_length);
    std::snprintf(f.top, sizeof f.top, "%u", config.top_margin);
    std::snprintf(f.bottom, sizeof f.bottom, "%u", config.bottom_margin);
    std::snprintf(f.left, sizeof f.left, "%u", config.left_margin);
    std::snprintf(f.width, sizeof f.width, "%u", config.text_width);
    to_field(config.before_header, f.before_header, sizeof f.before_header);
    to_field(config.after_header, f.after_header, sizeof f.after_header);
    to_field(config.after_text, f.after_text, sizeof f.after_text);
    to_field(config.after_printing, f.after_printing, sizeof f.after_printing);
    std::snprintf(f.target, sizeof f.target, "%s", print_options.target.c_str());

    // Help names are exactly ten characters long, padded with blanks or cut short, as in "toprint
    // " and "afterheade".
    number(w, 2, "From msg #:", f.from, "_____", "fromprint ", check_msg_number);
    number(w, 3, "To msg #:", f.to, "_____", "toprint   ", check_msg_number);
    box(w, 1, 4, "( ) Reset", print_options.reset, "reset     ");
    number(w, 5, "Page Length:", f.page_length, "___", "pagelength", check_1_255);
    number(w, 6, "Top Margin:", f.top, "___", "topmargin ", check_1_255);
    number(w, 7, "Bottom Margin:", f.bottom, "___", "bottommarg", check_1_255);
    number(w, 8, "Left Margin:", f.left, "___", "leftmargin", check_1_255);
    number(w, 9, "Text Width:", f.width, "___", "textwidth ", check_1_255);
    text(w, 10, "Before Header:", f.before_header, text_picture_11, "beforehead");
    text(w, 11, "After Header:", f.after_header, text_picture_11, "afterheade");
    text(w, 12, "After Text:", f.after_text, text_picture_47, "aftertext ");
    text(w, 13, "After Printing:", f.after_printing, text_picture_11, "afterprint");
    form_label(1, 14, w, "Print to:");
    if (FormField* field = form_add_field(0, 15, 'a', f.target, target_picture.c_str(), w)) {
        form_set_help(1, 1, "divert    ", field);
        field->validate = check_not_blank;
    }
    box(w, 1, 16, "( ) Search?", print_options.search, "searchprnt");
    box(w, 17, 16, "( ) Headers Only?", print_options.headers_only, "headonly  ");
    box(w, 37, 16, "( ) Tagged Only?", f.tagged, "tagonly   ");
    box(w, 59, 16, "( ) Background?", f.background, "background");
    form_pad_fields(w);

    int key = key_esc;
    for (;;) {
        key = form_run(w);
        // Whatever ended the form, the printer texts keep what was typed.
        config.before_header = from_field(f.before_header);
        config.after_header = from_field(f.after_header);
        config.after_text = from_field(f.after_text);
        config.after_printing = from_field(f.after_printing);
        std::string target = f.target;
        while (!target.empty() && (target.back() == ' ' || target.back() == '\t'))
            target.pop_back();
        // Stored before the key is looked at, so a new target survives ESC as well.
        print_options.target = target;
        if (key == key_esc || key == key_f10)
            break;
        form_pad_fields(w);
    }
    form_free(w);
    win_close_window(w);
    if (key == key_esc)
        return;

    // Page length, margins and width are taken over only past the ESC exit, unlike the printer
    // texts.
    config.page_length = low_byte(f.page_length);
    config.top_margin = low_byte(f.top);
    config.bottom_margin = low_byte(f.bottom);
    config.left_margin = low_byte(f.left);
    config.text_width = low_byte(f.width);
    auto from = static_cast<uint16_t>(std::strtol(f.from, nullptr, 10));
    auto to = static_cast<uint16_t>(std::strtol(f.to, nullptr, 10));
    // A range typed backwards is turned round, 20 to 5 becoming 5 to 20, because the print loops
    // only count upwards.
    if (from > to)
        std::swap(from, to);
    const std::string reset = ticked(print_options.reset) ? "Reset" : "";

    if (ticked(f.background)) {
        // The job takes its own copies of the area, kludge setting and file name, so the reader
        // can change area while the thread works.
        PrintJob job;
        job.area = current_area;
        job.first = from;
        job.last = to;
        job.mode = print_job_print;
        job.show_kludges = show_kludges ? 1 : 0;
        std::snprintf(job.file_name, sizeof job.file_name, "%s", print_options.target.c_str());
        job.ansi_area = current_area_rec && (current_area_rec->attributes & area_ansi) ? 1 : 0;
        if (!print_thread_start(job))
            return;
        status_box_titled(" Printing ", " In Progress ");
        clock_sleep_ms(128);
        status_wait_any();
        return;
    }
    print_here(from, to, print_options.target, reset, ticked(f.tagged));
}
