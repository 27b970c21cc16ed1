#include "ui/clock_control.h"
#include "ui/services.h"

// Sets stop before clearing timer, so the released clock thread sees it.
void clock_stop()
{
    ClockControl& control = clock_control();
    control.stop = true;
    control.timer.clear();
}
