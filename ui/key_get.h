#pragma once
// The key reader of the user-interface thread. Ordinary characters arrive as their byte,
// extended keys as 128 + scan code (F1 187 ... F10 196, Up 200, Down 208, and so on).
// Without a terminal no key ever waits and key_get answers ESC at once.

// Blocks until a keystroke arrives; handles the global keys and returns every other code.
int key_get();
// True when a complete keystroke is waiting (nothing consumed); otherwise gives up the
// rest of the time slice.
bool key_ready();
