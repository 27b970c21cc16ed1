#pragma once
// Custom menus: pop-up menus defined by the system operator in text files whose entries
// stand for reader commands. The first line of a menu file is its title; every further
// line with a comma is an entry "label,code": a code below 1000 is a key code, which the
// reader carries out as if typed; a code of 1000 or more opens menu number code - 1000 of
// the same name, so menus chain.
#include <cstdint>
#include <string>

// The name of menu number of base_name in the message path ("ZUROZIR" 0: ZUROZIR.000).
std::string custom_menu_file(const std::string& path, const std::string& base_name, int number);

// Shows the current menu (loaded from its file when none is) with its top-left corner
// at column x, row y, and returns the code of the chosen entry, or 0 when nothing was
// chosen (ESC, or a file error, which also starts the next call over at menu 0). The
// menu shown last and the entry chosen last are kept for the next call (a call for
// another path or name starts at its menu 0).
int CustomMenu(int y, int x, const std::string& base_name, const std::string& path);

// The reader's backslash: CustomMenu of ZUROZIR in the message path. A chosen key that
// key_get handles itself (the shell, a user command, the snapshot, help) is run here
// through its service, so the reader gets 0; any other code is returned to be carried out.
int custom_menu_command();
