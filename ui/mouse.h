#pragma once
// The mouse: waiting routines open it, translate clicks into key codes and close it again.
// On a terminal the pointer is the terminal's own; the show count is kept as the design
// keeps it, and the pointer cannot be moved by the program.
#include "platform/input.h"

#include <functional>

struct Window;

// Waits for a key or a click in the window (null = the status box). Mode 0 reads the key
// with key_get and returns it; mode 1 leaves it unread and returns 0. A click returns the
// code it stands for in either mode. Without window and status box: mode 0 is key_get,
// mode 1 waits for a key without reading it.
int mouse_wait(int mode, Window* window);

// The wait of list_select, form_edit_field and the menu bar: a key is read with key_get and
// returned; each press is handed to translate, and the first non-zero code it gives is
// returned. The help marker is drawn on marker_window unless that is null.
int mouse_wait_with(const Window* marker_window, const std::function<int(const MouseEvent&)>& translate);

// Step 1 of every mouse wait: opens the mouse when it is closed and draws the pointer.
// Returns true when this call opened it (mouse_end closes it then).
bool mouse_begin();
// The last step: removes the pointer and closes a mouse that mouse_begin opened.
void mouse_end(bool opened);
// Writes the help marker '?' on the bottom edge of the window when help is available.
void mouse_help_marker(const Window& window);
// True when a click on the help marker would open help.
bool mouse_help_available();
// Runs the help viewer with the in-help flag set and the pointer removed around it.
void mouse_run_help();
// Shows the cell with its character and attribute bytes inverted for a moment.
void mouse_flash(int col, int row);
// The key code of a press in the window by the rules of mouse_wait, or 0 for nothing.
int mouse_click_code(const Window& window, const MouseEvent& event);
// The pointer show count, kept within 0 .. 32767.
void pointer_show();
void pointer_hide();
