#pragma once
// Selection lists: the lines already written into the current window become a list with
// a selection bar, hot letters and the mouse; menu_select builds a pop-up menu on it.

// Flags of list_select, added to the initial line.
enum ListFlags : int {
    list_click_above = 0x4000,   // a click above the window gives Left or Right (menus under a bar)
    list_click_outside = 0x2000, // a click outside the window gives ESC
    list_no_wrap = 0x1000,       // Up on the first / Down on the last line return 200 / 208
    list_keys_back = 0x800,      // Tab, "+" and "-" are returned (a list with views and branches)
};

// Returns the selected line for Enter (or a click on a line), 0 for ESC, the position
// (1-based) in letters of a typed hot letter (either case), or the key code of Left,
// Right, F10, PgUp, PgDn, Home, End (Ctrl-Home gives 199, Ctrl-End 207) and, with
// list_no_wrap, of Up and Down past the ends. The window's cursor row + 1 is the number
// of lines; the initial line is used when it lies inside the window, else line 1.
int list_select(int flags_and_initial, const char* letters);

// A menu against the bottom-right corner: items (null-terminated) one per line, letters
// one hot letter per item, title null for " Select ". Returns the letter of the chosen
// item, 0 for ESC or a click outside, -1 when the chosen line has no letter.
int menu_select(int initial, const char* letters, const char* const* items, const char* title);
