#pragma once
// The pull-down menu bar across the top of the screen.
#include <cstdint>

struct Menu {
    const char* title;          // shown on the bar (9 characters); null ends the list of menus
    const char* const* items;   // null-terminated
    const uint16_t* codes;      // the command code of each item, in item order
};

// Runs the bar: the user picks a menu (its hot key is the first upper-case letter of its
// title, typed in either case) and an item in it, with keys or the mouse. Returns the
// item's command code, or 0 when the bar was left with ESC.
int menubar_run(const char* bar_title, const Menu* menus);
