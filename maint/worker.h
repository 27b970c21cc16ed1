#pragma once
// What every maintenance worker shares: it is counted in bg_thread_count for as long as
// it runs, runs at idle-time priority, and shows its result box only when the screen may
// be used.
#include <functional>

// Counts the worker in bg_thread_count and starts body on a thread of its own at
// idle-time priority; the count drops when body returns. The count is raised before the
// thread exists, so that the exit question can never miss a worker that is starting.
// False when the thread cannot be started (the count is then as before).
bool worker_start(std::function<void()> body);

enum class ReportKind { error, status };

// The result box of a worker, drawn by the worker itself. Nothing is shown while the
// screen belongs to something else (screen_sem set: a child program, or the user's wait
// for the workers before exit). Otherwise the worker waits, looking once a second, until
// the user-interface thread is not editing a form field, and then shows the box inside
// the critical section and under the screen lock, so that the user-interface thread
// stands still until a key removes it. An error box beeps. A box the user-interface
// thread had up stays as it was.
void worker_report(ReportKind kind, const char* title, const char* text, const char* second_line = nullptr);
