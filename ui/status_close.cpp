#include "ui/message_box.h"

#include "platform/screen.h"

#include "ui/ui_state.h"
#include "ui/window.h"

void status_close()
{
    // The box is one for the program; the thread that shows or closes it holds the screen.
    ScreenLock lock;
    if (ui_state.status)
        win_close_window(ui_state.status);
    ui_state.status = nullptr;
}
