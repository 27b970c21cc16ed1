#include "base/tcodec_lock.h"

#include "platform/critical_section.h"

RamSemaphore tcodec_sem;

TcodecLock::TcodecLock()
{
    // Test and set inside the critical section, so that two threads woken by one clear
    // cannot both take the semaphore.
    for (;;) {
        {
            CriticalGuard guard;
            if (!tcodec_sem.is_set()) {
                tcodec_sem.set();
                return;
            }
        }
        tcodec_sem.wait(-1);
    }
}

TcodecLock::~TcodecLock()
{
    tcodec_sem.clear();
}
