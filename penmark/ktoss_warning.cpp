#include "penmark/startup.h"

#include "platform/bell_ring.h"
#include "platform/clock.h"
#include "platform/env_get.h"
#include "platform/system_semaphore.h"
#include "ui/message_box.h"

#include <optional>
#include <string>

void ktoss_warning()
{
    // PENMKTOSS names the tosser's semaphore where it is not the usual one (a test run, a
    // second board on the machine).
    const std::optional<std::string> name = env_get("PENMKTOSS");
    if (!system_semaphore_exists(name && !name->empty() ? *name : "/KTOSS.RUN"))
        return;
    // The rising and the falling chirp around the box are one bell each on a terminal.
    bell_ring();
    status_box_titled(" Warning ", " Ktoss may be running ");
    bell_ring();
    clock_sleep_ms(1000);
}
