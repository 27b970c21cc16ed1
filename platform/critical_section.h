#pragma once
// The process-wide critical section: one recursive mutex, taken for exactly the work that
// must not interleave with other threads (thread counters, shared work areas, result boxes).

void critical_enter();
void critical_exit();

class CriticalGuard {
public:
    CriticalGuard() { critical_enter(); }
    ~CriticalGuard() { critical_exit(); }
    CriticalGuard(const CriticalGuard&) = delete;
    CriticalGuard& operator=(const CriticalGuard&) = delete;
};
