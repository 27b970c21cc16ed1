/*
 * Asks standard input, output and error in turn and takes the first usable size.
 */
#include "platform/terminal_size.h"

#include <initializer_list>
#include <sys/ioctl.h>

bool terminal_size(uint16_t& cols, uint16_t& rows)
{
    for (int fd : {0, 1, 2}) {
        winsize ws {};
        // A zero dimension counts as no answer; the caller's values then stay untouched.
        if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
            cols = ws.ws_col;
            rows = ws.ws_row;
            return true;
        }
    }
    return false;
}
