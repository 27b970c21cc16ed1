#include "core/app/startup.h"

#include "platform/bell_ring.h"
#include "platform/clock.h"
#include "platform/system_semaphore.h"
#include "ui/message_box.h"

void ktoss_warning()
{
    if (!system_semaphore_exists("\\SEM\\KTOSS.RUN"))
        return;
    // The rising and the falling chirp around the box are one bell each on a terminal.
    bell_ring();
    status_box_titled(" Warning ", " Ktoss may be running ");
    bell_ring();
    clock_sleep_ms(1000);
}
