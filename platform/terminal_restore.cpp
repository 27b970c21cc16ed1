/*
 * Keeps the one record of how to give the terminal back and replays it, with calls that a signal
 * handler may make.
 */
#include "platform/terminal_restore.h"

#include <unistd.h>

TerminalRestore& terminal_restore_state()
{
    // Never destroyed: threads still running while the process ends may use it.
    static TerminalRestore& state = *new TerminalRestore();
    return state;
}

void terminal_restore_now()
{
    TerminalRestore& r = terminal_restore_state();
    if (!r.armed)
        return;
    // Cleared first, so that a signal arriving during the restore does not start it again.
    r.armed = 0;
    if (r.saved_stdout >= 0)
        dup2(r.saved_stdout, 1);
    if (r.saved_stderr >= 0)
        dup2(r.saved_stderr, 2);
    if (r.tty_fd >= 0 && r.reset_length) {
        ssize_t ignored = write(r.tty_fd, r.reset, r.reset_length);
        (void)ignored;
    }
    if (r.have_modes)
        tcsetattr(r.in_fd, TCSANOW, &r.modes);
}
