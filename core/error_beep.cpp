#include "core/error_beep.h"

#include "core/config.h"
#include "platform/bell_ring.h"

void error_beep()
{
    // The rising five-tone chirp of the design becomes one bell: a terminal has no tones.
    if (!config.quiet)
        bell_ring();
}
