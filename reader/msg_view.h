#pragma once
// The view of one message for one call of read_message: the text, the position of the
// next line to show, and the page being filled. Line numbers count screen lines from the
// top of the text; line_table holds where each starts, so that paging back costs one
// lookup instead of breaking the text again from its start.
#include <cstdint>
#include <string>

struct MsgView {
    std::string text;              // the message text (owned; freed when the message is left)
    const char* cursor = nullptr;  // the next character to show
    uint32_t line_index = 0;       // the line that follows the last line shown
    int row = 6;                   // screen row (1-based) of the next line: 6 .. R - 1
    int rows_used = 0;             // text-area rows filled on this page
    bool scroll_one = false;       // Down: the page loop shows one line
    bool to_end = false;           // End: lines are counted, not drawn, up to the end
    bool utf8 = false;             // text was turned into UTF-8 (text_to_unicode)
    // The lines whose line_table entries are known: every line from table_low to
    // table_high (the table holds Config.lines - 1 of them and is reused in a ring).
    uint32_t table_low = 0;
    uint32_t table_high = 0;

    const char* start() const { return text.c_str(); }
    bool at_end() const { return !cursor || !*cursor; }
};

// Starts the view at the top of its text: line 0, row 6, nothing shown yet.
void view_reset(MsgView& view);
// Where line k of the text starts. A line the table no longer holds is found by breaking
// the text again from its start.
const char* view_table_get(MsgView& view, uint32_t k);
// Records that line k starts at start; the lines between the last known one and k (rows a
// translated line takes beyond its first) start where k - 1 does.
void view_table_set(MsgView& view, uint32_t k, const char* start);
// Breaks the line at cursor for the screen (and moves cursor past it); returns the rows
// beyond the first it accounts for (a translated line longer than the screen is wide),
// and its display form in expanded when it was translated.
uint32_t view_next_line(MsgView& view, std::string& line, std::string& expanded, bool& translated);
// Writes a line of the text at a row of the text area in its line-class colours; a line
// of a UTF-8 view shows its characters as they are.
void view_put_line(const std::string& line, const std::string& expanded, bool translated, int row, bool utf8);
// Clears the text area in the text colours and puts the next line on its first row.
void view_clear(MsgView& view);
// Fills the text area from cursor (the page loop), keeping the last page full.
void view_page(MsgView& view);
// Clears the text area and fills it from cursor.
void view_redraw(MsgView& view);
// Shows the text from its top: paged, or in an ANSI area through the teletype.
void view_from_top(MsgView& view);
// Writes the scroll indicator on row 3 of the header.
void view_indicator(const MsgView& view);
// Writes the text of an ANSI area through the teletype, with the pause and stop keys.
void view_ansi(const MsgView& view);
// The page keys of the display: Down, Up, PgDn, PgUp, Home, End. Returns 0 when the key
// was handled on the page, or the key the message is left with.
int view_page_key(MsgView& view, int key);

// The rows of the text area on this screen (R - 6).
int view_page_rows();
