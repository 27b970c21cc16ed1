/*
 * Starts a thread that sets its own priority, since thread_set_priority acts on its caller, before
 * running the body.
 */
#include "platform/thread_start.h"

#include <utility>

std::thread thread_start(std::function<void()> body, ThreadPriority priority)
{
    return std::thread([body = std::move(body), priority] {
        thread_set_priority(priority);
        body();
    });
}
