#include "platform/terminal_restore.h"

TerminalRestore& terminal_restore_state()
{
    static TerminalRestore state;
    return state;
}
