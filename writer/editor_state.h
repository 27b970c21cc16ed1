#pragma once
// The state of the internal editor and the primitives on its buffer. The buffer is one
// block of N lines of exactly W cells; no line ends are stored, a line's text is its
// cells with the trailing blanks ignored. Shared by the editor's step files only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Window;

// A byte in the stuffed keys that is typed as a character, never taken as a key.
inline constexpr int stuffed_literal = 0x10000;
// Keys the editor takes before the keyboard: macros, line replay and auto-quote.
inline constexpr size_t key_stuff_max = 255;

struct Editor {
    char* cells = nullptr;    // N * W cells and the guard byte
    int w = 78, r = 18, n = 0;
    int top = 0;              // first buffer line shown
    int row = 0, col = 0;     // cursor in the window
    size_t hwm = 0;           // the cell after the text's last non-blank cell
    int block_first = 0, block_last = 0;  // 1-based lines; 0 and 0 = none
    bool insert = true;
    bool auto_quote = false;
    int auto_quote_line = -1;  // the line the last auto-quote step worked on
    int pending_blanks = 0;
    std::string kill;         // the line ^Y deleted last
    std::string quote_prefix;
    std::string search;
    bool aborted = false, exit = false;
    int last_number_row = -1;
    bool show_matches = false;  // lines holding the search text drawn highlighted
    Window* window = nullptr;

    size_t total() const { return static_cast<size_t>(n) * w; }
    char* line(int i) const { return cells + static_cast<size_t>(i) * w; }
    int cur_line() const { return top + row; }
    size_t cur_cell() const { return static_cast<size_t>(cur_line()) * w + col; }
};

Editor& editor();
// Outlives a run of the editor.
std::vector<int>& key_stuff();
void key_stuff_text(const std::string& text, bool literal);

bool is_msgtmp(const std::string& name);

// expand_macro, telling which bytes of the result came from a value (they are typed as
// characters, while the macro's own bytes act as keys).
std::string expand_macro_marked(std::string_view text, std::vector<bool>* from_value);

// Buffer primitives.
bool line_blank(int line);
int line_length(int line);            // text length, trailing blanks ignored
int end_column(int line);             // where End puts the cursor
bool has_quote_mark(int line, int from_col);  // a '>' among six cells from from_col
void recompute_hwm();
void hwm_at_least(size_t cell);
// Moves the high-water mark back over blanks before it.
void settle_hwm();
int hwm_line();                       // the line holding the high-water mark
// Lines at .. the text move down one line (the buffer's last line is lost); at becomes blank.
void insert_blank_line(int at);
// The line is removed, the lines below move up, the last line becomes blank.
void delete_line(int at);
void insert_lines(int at, int count);
void delete_lines(int at, int count);
int first_word_length(int line);      // after the line's leading blanks
int trailing_blanks(int line);

// Drawing.
void draw_line(int window_row);
void draw_window();
void show_file_name();
void show_line_number();
void place_cursor();
// Puts the cursor on a line (the window follows when it lies outside) or on a cell.
void cursor_to_line(int line);
void cursor_to_cell(size_t cell);
int text_attr();

// Steps the key table runs.
void type_char(int ch);
void edit_enter();
void edit_tab();
void edit_shift_tab();
void edit_delete();
void edit_backspace();
void delete_word();
void kill_line();
void blank_to_end();
void replay_kill();
void erase_text();
void try_reflow();
void reflow_paragraph(int column, int line);
void set_quote_prefix();
std::string default_quote_prefix();
void quote_paragraph();
void auto_quote_step();
void unquote_paragraph();
void mark_first();
void mark_last();
void unmark();
void copy_block(bool move);
void delete_block();
void rot13_lines();
void find_text();
void move_up();
void move_down();
void move_left();
void move_right();
void move_home();
void move_end();
void page_up();
void page_down();
void text_start();
void text_end();
void blank_line_up();
void blank_line_down();
void word_left();
void word_right();
void window_top();
void window_bottom();
void macro_key();
void literal_key();

// Files.
void editor_file_menu(int cursor_line, int function);
// False when the file could not be written (reported); the buffer is unchanged.
bool editor_write_file(bool block, bool append);
// False when the file could not be opened (reported, except for a missing MSGTMP).
bool editor_read_file(int line, bool insert);
