/*
 * Locks the process-wide mutex; a thread already holding it may enter again.
 */
#include "platform/critical_mutex.h"
#include "platform/critical_section.h"

void critical_enter()
{
    critical_mutex().lock();
}
