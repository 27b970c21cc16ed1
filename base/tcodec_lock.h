#pragma once
// Serialises the background copy of the text codec: one run at a time in the process.
// Taking the lock waits without time limit; it is given back on every way out of the run.
#include "platform/ram_semaphore.h"

extern RamSemaphore& tcodec_sem;

class TcodecLock {
public:
    TcodecLock();
    ~TcodecLock();
    TcodecLock(const TcodecLock&) = delete;
    TcodecLock& operator=(const TcodecLock&) = delete;
};
