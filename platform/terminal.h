#pragma once
// The terminal backend of the cell screen (ncursesw).
//
// Started on the program's terminal it takes standard output and standard error over:
// both are redirected into a pipe whose bytes go through the teletype into the cells, so
// nothing the program prints reaches the terminal behind the screen's back. The terminal
// itself is written through a private duplicate of the original standard output.
// screen_suspend hands everything back for a child program; screen_stop restores it for
// good, and so does every way out: exit, a fatal signal and a crash (the terminal is
// restored, then the signal goes on to the handler that was there before).
//
// Outside a UTF-8 locale box-drawing bytes use the terminal's line-drawing set and other
// glyphs an ASCII look-alike. Scroll Lock is the keyboard LED on the Linux console and the
// toggle key Shift-F12 elsewhere. ESC alone is the ESC key after ESCDELAY milliseconds
// (environment, default 200); ESC and a key typed within that time are Alt with the key.
#include <cstdint>

struct TerminalOptions {
    int in_fd = 0;
    int out_fd = 1;
    const char* term = nullptr;   // terminal type; null takes $TERM
    bool capture_stdio = true;    // standard output and error into the teletype
    bool presenter = true;        // present by itself once writes have come to rest
    bool handle_signals = true;   // SIGWINCH, restore on fatal signals and crashes
    uint16_t cols = 80;           // size when out_fd is not a terminal
    uint16_t rows = 25;
};

// Starts the terminal backend (replacing a running backend); the cell screen takes the
// terminal's size as screen_fit_size gives it (80 by 24 at least, 80 by 25 below that).
// Returns false, with nothing changed, when the terminal cannot be used.
bool screen_start_terminal(const TerminalOptions& options = {});
