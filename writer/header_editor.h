#pragma once
// The message header editor: a full-screen form over current_header, and the " Message
// Attributes " screen of its two attribute words.
#include <string>

enum HeaderEditorMode : int {
    header_edit_stored = 0,         // a stored message; F10 writes it back, paging allowed
    header_change = 1,              // the change-message command: read from the base
    header_new = 2,                 // a message about to be written: current_header as it is
    header_attributes_only = 0x80,  // the attribute screen alone; F10 writes it back
};

// Runs the editor; returns the key that ended it: 27 (ESC) or 196 (F10).
int header_editor(int mode);

// The current local date and time as a header date: "%d %b %y  %H:%M:%S", or
// "%a %d %b %y %H:%M" with SEADATES.
std::string make_date_string();

// Gives the reader its ways into the editor (F7, E and Ctrl-F7).
void writer_install_hooks();
