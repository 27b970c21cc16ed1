#include "base/tcodec_lock.h"

#include "platform/critical_section.h"

// Never destroyed: a background thread may still wait on it while the process ends.
RamSemaphore& tcodec_sem = *new RamSemaphore();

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
