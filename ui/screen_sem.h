#pragma once
// The screen semaphore: clear while the clock and background threads may draw; set while
// the screen belongs to something else (a child program of run_command, or the user's wait
// for the workers at exit). Never destroyed: the clock still waits on it while the
// process ends.
#include "platform/ram_semaphore.h"

extern RamSemaphore& screen_sem;
