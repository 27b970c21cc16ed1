#pragma once
// The pieces of format_message: its output, the header block, the three kinds of text
// loop and the address pick-up of the quote modes.
#include "platform/file.h"
#include "platform/printer.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct Window;

// Where the formatter writes: a file opened for appending (write sharing denied to
// others), or a job on the printer. Every piece goes out with its own write. Inside an
// OutputRun the printer job is the run's, and an overwrite empties the file at its open.
class FormatTarget {
public:
    enum Opened { opened, cannot_open, not_ready };
    Opened open(const std::string& name);
    bool is_printer() const { return printer_mode_; }
    // The size of the file when it was opened (0 for the printer).
    int64_t size_at_open() const { return size_; }
    void write(std::string_view bytes);
    // write_fmt's rule: at most 511 characters per piece.
    void write_fmt(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Ends the output; false when any write (or the printer job) failed.
    bool close();

private:
    File file_;
    PrinterJob own_printer_;
    PrinterJob* printer_ = &own_printer_;
    bool printer_mode_ = false;
    bool failed_ = false;
    int64_t size_ = 0;
};

// The settings one format_message call works with.
struct FormatRun {
    FormatTarget& out;
    int mode = 0;
    bool address_lines = false;
    Window* progress = nullptr;
    std::string prefix;    // the quote prefix (quote modes)
    bool no_quote = false; // NOQUOTE was chosen
    bool utf8 = false;     // the text is UTF-8 (or of another multi-byte set): lines are
                           // broken between characters, the bytes kept as stored
    bool keep_8d = false;  // its set has a letter at 0x8D: no soft return to pass over
};

// Shows text in the progress window when it is the current one.
void format_show(const FormatRun& run, const char* text);
// Writes a printer text: LF goes out as CR LF and counts a line, FF starts a new page.
void write_printer_text(FormatTarget& out, std::string_view text);
// The header block of the export and print modes.
void format_header_block(FormatRun& run, std::string_view text2);

// One line of each text loop, taken with wrap_next_line from cursor. False ends the loop.
bool format_quote_line(FormatRun& run, const char*& cursor, const char* start);
bool format_edit_line(FormatRun& run, const char*& cursor, const char* start);
bool format_plain_line(FormatRun& run, const char*& cursor, const char* start);

// The wrap width of the next quoted line: 67, wider for a line already quoted, 80 for a
// kludge line.
int quote_width(std::string_view rest, size_t prefix_length);
// The origin address, domain and MSGID a quoted kludge line carries, into current_header
// (in memory), orig_domain and reply_msgid.
void quote_pick_address(std::string_view line);
// The address of a MSGID value into the origin fields of current_header and orig_domain.
void quote_msgid_address(std::string_view value);

// A user-configured format (BEFOREQUOTE and the like) with each "%s" replaced by the next
// argument (a "%s" beyond the arguments stays as written) and "%%" by "%"; every other
// byte is copied as it is. Never handed to printf.
std::string user_format(std::string_view format, std::initializer_list<std::string_view> args);

// The kludge line (^A to its CR) that names a text's character set: CHRS, CHARSET or
// CODEPAGE, the first found; empty when the text has none.
std::string charset_kludge_line(std::string_view text);
