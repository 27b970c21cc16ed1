#pragma once
// Writing messages out: the export dialog (one message to a file, plain or as quotes), the
// print dialog (a range of the current area, with page layout, printer texts and filters)
// and the background job that exports or prints while the user reads on.
#include "base/msg_header.h"
#include "ui/form.h"

#include <cstdint>
#include <string>

// The reader's Ctrl-E and F11: exports one message of the current area.
void export_dialog();
// The main menu's +: prints a range of the current area; nothing when it has no messages.
void print_dialog();

// The options of the print dialog, kept for the program run. Reset, search and
// headers_only keep their last state; the export's as_quotes too. target is the
// "Print to:" name (at most 73 characters), "PRN" at start.
struct PrintOptions {
    char reset[2] = {check_off, 0};
    char search[2] = {check_off, 0};
    char headers_only[2] = {check_off, 0};
    char as_quotes[2] = {check_off, 0};
    std::string target = "PRN";
};
extern PrintOptions& print_options;

// The page and the printer texts a background job works with: copied from the
// configuration when the job is asked for, so that the print dialog may change them while
// the job runs.
struct PrintSettings {
    uint8_t page_length = 0, top_margin = 0, bottom_margin = 0, left_margin = 0, text_width = 0;
    std::string before_header, after_header, after_text, after_printing;
    static PrintSettings from_config();
};

inline constexpr uint16_t print_job_print = 4;
inline constexpr uint16_t print_job_export = 0;

// What a background job is to do; the thread takes its own copy as it starts.
struct PrintJob {
    uint16_t area = 0;
    uint16_t first = 0;
    uint16_t last = 0;
    uint16_t mode = print_job_print;
    uint8_t show_kludges = 0;
    char file_name[133] = {};
    uint8_t ansi_area = 0;   // the area's texts are written as stored (not normalised)
    uint8_t overwrite = 0;   // the file is emptied when the job opens it
    PrintSettings settings = PrintSettings::from_config();
};

// Starts the background job (idle-time priority for a range). It is counted in
// bg_thread_count from before it starts until it ends. False when it cannot be started.
bool print_thread_start(const PrintJob& job);
// The job itself, on the thread that runs it.
void print_thread(PrintJob job);

// The background copy of the formatter's export (0) and print (4) modes for message msg
// of area, whose header is given: the message is read whole before anything is written,
// then written in one piece. Returns the new line counter, -1 when the text cannot be
// read (nothing written), 0 when the file cannot be opened or the printer is not ready.
int format_message_bg(bool address_lines, bool show_kludges, int mode, uint16_t counter, uint16_t msg, uint16_t area,
                      const std::string& file_name, const MsgHeader& header, bool ansi_area = false,
                      const PrintSettings& settings = PrintSettings::from_config());

namespace print_hook_default {
void report(const char* title, const char* text);
}  // namespace print_hook_default

// What a background print or export needs of the program's top. Left as it is, or reset
// with PrintHooks(), no completion box is shown.
struct PrintHooks {
    // The completion box of a background job, shown when the screen may be used.
    void (*report)(const char* title, const char* text) = print_hook_default::report;
};
extern PrintHooks print_hooks;
