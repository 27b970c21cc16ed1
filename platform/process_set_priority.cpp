/*
 * Maps a priority class and delta to a Linux scheduling policy and nice value for the calling
 * thread alone.
 */
#include "platform/process_set_priority.h"

#include "platform/thread_start.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void process_set_priority(int priority_class, int delta)
{
    if (priority_class <= 0)
        return;
    if (priority_class == 1) {
        thread_set_priority(ThreadPriority::idle);
        return;
    }
    // On Linux setpriority accepts a thread id, so the other threads keep their nice value.
    const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    sched_param param {};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
    // Class 3 with delta 16 gives -10 - 2 = -12.
    const int nice_value = (priority_class >= 3 ? -10 : 0) - delta / 8;
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice_value);
}
