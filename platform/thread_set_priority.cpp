/*
 * Moves the calling thread into the scheduling class for its priority.
 */
#include "platform/thread_start.h"

#include <pthread.h>
#include <sched.h>

void thread_set_priority(ThreadPriority priority)
{
    sched_param param {};
    // Linux accepts only 0 here for both classes.
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), priority == ThreadPriority::idle ? SCHED_IDLE : SCHED_OTHER,
                          &param);
}
