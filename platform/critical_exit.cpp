/*
 * Undoes one critical_enter; the thread that entered must make the call.
 */
#include "platform/critical_mutex.h"
#include "platform/critical_section.h"

void critical_exit()
{
    critical_mutex().unlock();
}
