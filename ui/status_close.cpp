#include "ui/message_box.h"

#include "ui/ui_state.h"
#include "ui/window.h"

void status_close()
{
    if (ui_state.status)
        win_close_window(ui_state.status);
    ui_state.status = nullptr;
}
