#include "platform/terminal_restore.h"

TerminalRestore& terminal_restore_state()
{
    // Never destroyed: threads still running while the process ends may use it.
    static TerminalRestore& state = *new TerminalRestore();
    return state;
}
