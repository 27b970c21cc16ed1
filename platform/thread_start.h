#pragma once
#include <functional>
#include <thread>

enum class ThreadPriority { normal, idle };

// Starts a thread at the given priority (idle = the idle-time class, SCHED_BATCH: behind
// the threads that wait for the user, never starved by other programs).
std::thread thread_start(std::function<void()> body, ThreadPriority priority);

// Sets the priority of the calling thread.
void thread_set_priority(ThreadPriority priority);
