#include "nodelist/nodelist.h"

#include "ui/ui_state.h"
#include "ui/window.h"

void node_info_close()
{
    // Only a window that is still on the stack: a caller may have closed it already.
    Window* w = ui_state.top;
    while (w && w != node_info_window)
        w = w->below;
    if (w)
        win_close_window(w);
    node_info_window = nullptr;
}
