#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_key(int code)
{
    ScreenLock lock;
    if (headless_backend())
        screen_state().keys.push_back(code);
}
