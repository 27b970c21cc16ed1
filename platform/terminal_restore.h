#pragma once
// What a fatal signal needs to put the terminal back, kept where a signal handler can use
// it with async-signal-safe calls only.
#include <csignal>
#include <termios.h>

struct TerminalRestore {
    volatile sig_atomic_t armed = 0;
    int tty_fd = -1;          // where the reset bytes go
    int in_fd = -1;           // whose modes were saved
    bool have_modes = false;
    termios modes{};
    int saved_stdout = -1;    // the original standard output and error, or -1
    int saved_stderr = -1;
    char reset[256] = {};     // mouse off, attributes off, cursor shown, leave the alternate screen
    unsigned reset_length = 0;
};

TerminalRestore& terminal_restore_state();
// Restores the terminal once (later calls do nothing); safe inside a signal handler.
void terminal_restore_now();
