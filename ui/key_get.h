#pragma once
// The key reader of the user-interface thread. Ordinary characters arrive as their byte,
// extended keys as 128 + scan code (F1 187 ... F10 196, Up 200, Down 208, and so on; see
// ui/key_codes.h). Without a terminal no key ever waits and key_get answers ESC at once.
#include "ui/key_codes.h"

// Blocks until a keystroke arrives and handles the global keys: Alt-J runs the shell,
// Alt-F1 .. Alt-F10 run their user commands (when defined), 30 takes a snapshot and the
// help key opens help, each through its hook in UiState, after which the next key is
// awaited. A global key whose hook is not installed is returned like any other.
int key_get();
// True when a complete keystroke is waiting (nothing consumed); otherwise gives up the
// rest of the time slice.
bool key_ready();
// True when the key waiting first is ESC, which is then taken. Any other key stays where it
// is, for the wait that comes after the work that looks for ESC: keys typed ahead are kept.
bool key_esc_typed();
// Non-zero while Scroll Lock is on (the Linux console's LED; elsewhere toggled by
// Shift-F12, which is never delivered as a key).
int key_scroll_lock();
