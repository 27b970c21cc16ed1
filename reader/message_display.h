#pragma once
// The message display: the header block, the text of the current message in the text area
// below it (rows 6 to R - 1, 1-based), the scroll indicator, and the preparation of a text
// freshly read from the base.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct CharsetId;

// Rows 1 to 4 of the header block of current_header and, unless top_only, the flag row 5.
void draw_header(bool top_only);

// Writes From, To and Subject of the header block again in header_charset, over what
// draw_header wrote; nothing when header_charset is null.
void draw_header_names();

// "Std->[...]  Extra->[...]": one letter per set bit of attr and attr2 of current_header.
std::string attr_string();

// Shows the current message in view and runs the command loop on it; returns the key the
// reader loop carries out, with the page still in view. highest_seen is raised to
// current_msg.
struct MsgView;
int read_message(bool personal_only, uint16_t& highest_seen, MsgView& view);

// The next screen line (at most width characters) of the text at cursor, into line;
// cursor moves past what the line used. Kludge lines (^A at text_start or after a CR) are
// passed over unless show is set. A null cursor gives an empty line. With utf8 set the
// text is UTF-8 and width counts screen columns: a character is never split, a wide one
// takes two columns, a combining mark none, and 0x8D is part of a character.
void wrap_next_line(int width, bool show, const char*& cursor, std::string& line, const char* text_start,
                    bool utf8 = false);

// A text to be shown or searched, turned into UTF-8 when it is in a set other than the
// active code page: the set of its CHRS or CODEPAGE kludge or, without one and unless
// NOUTF8GUESS is set, UTF-8 when it is valid UTF-8 with a multi-byte character. True when
// it was turned; a text of the code page (or ASCII, or of an unknown set) stays as it is.
bool text_to_unicode(std::string& text);
// The same, with the set it was in (null when the text stays as it is).
bool text_to_unicode(std::string& text, const CharsetId*& set);

// A line with caret codes (areas with the MCI attribute) expanded into its display form,
// escape sequences included; at most 220 characters, ending in CR LF.
std::string expand_caret_codes(std::string_view line);

// The escape sequence that sets a colour pair on the teletype (colour numbers as in an
// attribute: fore 0..15, back 0..7).
std::string ansi_color_seq(int fore, int back);

// True when a ">" stands in the first six characters with no "<" before it.
bool is_quote_line(std::string_view line);

// True when the To name (and with check_from the From name too) of current_header is one
// of the user's names, or "SYSOP" for user number 1.
bool is_personal(bool check_from);

// Removes the SEEN-BY lines after the origin line (up to a PATH line, if any).
void strip_seen_by(std::string& text);
// Removes CR characters at the end of the text, but never its first character.
void trim_trailing_cr(std::string& text);
// ROT13 on the letters of the text, passing over kludge lines and the origin line marker.
void rot13_text(std::string& text);

// The first position in text where needle matches on at most limit of its characters, or
// std::string_view::npos.
size_t find_in_text(size_t limit, std::string_view needle, std::string_view text);
