#include "ui/clock_control.h"

ClockControl& clock_control()
{
    // Never destroyed: the clock thread may still wait on it while the process ends.
    static ClockControl& control = *new ClockControl();
    return control;
}
