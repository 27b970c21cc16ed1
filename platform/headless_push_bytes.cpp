/*
 * Passes raw terminal bytes to the backend's decoder, which queues the resulting keys and presses.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_bytes(const std::string& bytes)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->feed(screen_state(), bytes.data(), bytes.size());
}
