#include "platform/thread_start.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void thread_set_priority(ThreadPriority priority)
{
    sched_param param {};
    param.sched_priority = 0;
    if (priority == ThreadPriority::idle) {
        // The lowest priority of the normal class: behind every ordinary thread, yet never
        // starved. SCHED_IDLE would give the thread next to nothing while any other process
        // wants the processor, so that a background job beside a compile never ended.
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
        return;
    }
    // The nice value stays as inherited: raising it back needs a right the program lacks.
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
}
