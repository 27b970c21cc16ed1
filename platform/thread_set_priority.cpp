#include "platform/thread_start.h"

#include <pthread.h>
#include <sched.h>

void thread_set_priority(ThreadPriority priority)
{
    // The idle class is SCHED_BATCH: such a thread never preempts another and gives way to
    // a thread that wakes up (the one waiting for the user's keys), yet keeps its share of
    // the processor beside other busy programs. Under SCHED_IDLE, or at nice 19, a kill junk
    // beside one busy loop took about forty or ten times as long as alone.
    sched_param param {};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), priority == ThreadPriority::idle ? SCHED_BATCH : SCHED_OTHER, &param);
}
