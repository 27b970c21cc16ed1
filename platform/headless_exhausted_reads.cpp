/*
 * Reads the backend's count of exhausted reads under the screen lock.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

unsigned headless_exhausted_reads()
{
    ScreenLock lock;
    HeadlessBackend* hb = headless_backend();
    return hb ? hb->exhausted_reads : 0;
}
