#include "platform/screen.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <string>

Window* status_open(int x, int y, int height, int width, int background, int foreground, int extra,
                    int title_extra, const char* title)
{
    // The window keeps a pointer to its title, and a box outlives the call that made it.
    static std::string title_copy;
    ScreenLock lock;
    status_close();
    Window* w = win_open(x, y, height, width);
    if (!w)
        return nullptr;
    title_copy = title ? title : "";
    win_set_frame(5);
    win_set_colors(slot_all, background, foreground, extra);
    win_set_colors(slot_title, background, foreground, title_extra);
    win_set_title(title_copy.c_str());
    win_show();
    ui_state.status = w;
    return w;
}
