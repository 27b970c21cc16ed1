#pragma once
// The message formatter: the current message (current_header of current_msg in
// current_area, and its text) as plain text in a file, on the printer "PRN", or in the
// quote file MSGTMP of a reply.
#include <cstdint>
#include <string>
#include <string_view>

struct Window;

enum FormatMode : int {
    format_export = 0,     // appended to a file, with the header block
    format_quote = 1,      // the quote file of a reply
    format_edit = 2,       // MSGTMP for editing the message's text again
    format_print = 4,      // the printer or a print file, with the header block and pages
    format_net_quote = 8,  // the quote file of a netmail reply to an echo message
};

// The line position on the printer page of foreground printing; it carries over from one
// print job to the next, so consecutive jobs go on filling the same page.
extern uint8_t page_line;
// The MSGID of the message being replied to (quote modes), or the REPLY link of the
// message being edited (edit mode); at most 79 characters.
extern std::string& reply_msgid;
// The CHRS (or CODEPAGE) kludge line, ^A to CR, of the message last quoted for a reply.
// The quote keeps the original's bytes, so a reply carries its set when CHARSET sets none.
extern std::string& reply_charset;

// Writes the current message in mode to file_name ("PRN", without regard to case, is the
// printer). address_lines adds the net/node numbers to the To and From lines; to_text is
// the addressee quoted (quote modes); text2 is the date (quote modes) or, when not empty
// in print mode, resets the page position. The header, text lines and page breaks are
// also shown in progress when it is the current window. 1 when the message was written,
// 0 when nothing or not all of it was (the reason shown in a box).
int format_message(bool address_lines, int mode, Window* progress, std::string_view to_text, std::string_view text2,
                   const std::string& file_name);

// The reader's + key: prints the message on screen to "PRN" with boxes around it.
void print_message();

// The " Quote String " dialog: the prefix for quoted lines (by default a blank, the
// initials of the From name of current_header and "> "; one typed ends in one blank), or
// "NOQUOTE" for no quoting.
std::string quote_string_dialog();
// The default quote prefix for a sender's name: " JS> " for "John Smith".
std::string default_quote_string(std::string_view from);

// Deletes MSGTMP and MSGTMP.INF in the current directory, ignoring errors.
void remove_temp_files();
