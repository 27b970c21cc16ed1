/*
 * Runs a job on a detached thread, so bg_thread_count is the only trace of it; each change of the
 * count is made under the critical section.
 */
#include "maint/worker.h"

#include "core/globals.h"
#include "platform/critical_section.h"
#include "platform/thread_start.h"

#include <system_error>

bool worker_start(std::function<void()> body)
{
    {
        CriticalGuard guard;
        ++bg_thread_count;
    }
    try {
        thread_start(
            [body = std::move(body)] {
                body();
                // Taken only after body has returned, so a long job never holds up others.
                CriticalGuard guard;
                --bg_thread_count;
            },
            ThreadPriority::idle)
            .detach();
    } catch (const std::system_error&) {
        CriticalGuard guard;
        --bg_thread_count;
        return false;
    }
    return true;
}
