#include "ui/help_state.h"

HelpState& help_state()
{
    // Never destroyed: the loader thread may still be at work while the process ends.
    static HelpState& state = *new HelpState();
    return state;
}
