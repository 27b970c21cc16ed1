#pragma once
// The internal full-screen text editor, its file functions and the keyboard macros.
#include <cstddef>
#include <string>

struct Window;

// The file the editor works on, at most 76 characters; MSGTMP (temp_text_name) at start,
// set again when the session claims its temporary files. Load and Change
// Name replace it for the rest of the run.
extern std::string& editor_file_name;
inline constexpr size_t editor_file_name_max = 76;

// Edits editor_file_name in the window below the header block and writes it back when the
// user leaves with saving (an empty text is not written; MSGTMP is then deleted, as the
// message has no text). Leaving without saving deletes MSGTMP when that is the file and
// shows " Aborted ". The caller takes editor_file_name
// before the call: that is the file it reads afterwards.
void internal_editor();

// What the last run of internal_editor left: whether the user gave the text up, and the
// file the text was saved to (editor_file_name when the user left, which Load and Change
// Name may have changed since the start; its earlier content stays when the text was empty).
struct EditorOutcome {
    bool aborted = true;
    std::string file;
};
extern EditorOutcome& editor_outcome;

// The editor loop on a buffer of size cells (size / window width lines) shown in window;
// returns the offset of the cell after the text (0 when it is empty, or when the user left
// without saving).
size_t edit_text(size_t size, char* buffer, Window* window);

// Looks up the macro of the key in PENMMACR.DEF and puts it into the keys the editor takes
// next: 1 when found, 0 when the file has no line for the key, -1 when the file cannot be
// opened (reported).
int play_macro(int key);

// The text with its * escapes filled in from current_header, the current area and the
// message path; the result lives until the next call.
const char* expand_macro(const char* text);

// Expands a user command's macros before it runs (the hook of the key reader).
std::string expand_user_command(const std::string& text);
