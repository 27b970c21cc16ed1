#pragma once
// What every maintenance worker shares: it is counted in bg_thread_count for as long as
// it runs, runs at idle-time priority, and its result box appears only when the screen
// may be used. The box is drawn by the thread that owns the screen, at its next wait for
// input, so that a worker never changes windows under the feet of that thread.
#include <functional>

// Counts the worker in bg_thread_count and starts body on a thread of its own at
// idle-time priority; the count drops when body returns. The count is raised before the
// thread exists, so that the exit question can never miss a worker that is starting.
// False when the thread cannot be started (the count is then as before).
bool worker_start(std::function<void()> body);

enum class ReportKind { error, status };

// The result box of a worker. Nothing is shown while the screen belongs to something
// else (screen_sem set: a child program, or the user's wait for the workers before exit).
// Otherwise the box is shown by the thread that owns the screen, the next time it waits
// for input and no form field is being edited; a key removes it. An error box beeps. A
// status box already up stays as it was. Without a screen the texts go to standard error
// at once.
void worker_report(ReportKind kind, const char* title, const char* text, const char* second_line = nullptr);

// The reports waiting to be shown, each until a key; the wait hook of the screen.
void worker_reports_show();
// Installs worker_reports_show as the wait hook.
void worker_reports_install();
