#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_click(int col, int row, int button)
{
    ScreenLock lock;
    if (headless_backend())
        screen_state().clicks.push_back(MouseEvent{button, col, row});
}
