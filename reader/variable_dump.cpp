/*
 * Shows the reader's current message links and settings in a window and holds it there until
 * mouse_wait returns. Without a window it gives up silently.
 */
#include "reader/command_loop.h"

#include "core/config.h"
#include "reader/reader_state.h"
#include "ui/mouse.h"
#include "ui/window.h"

void variable_dump()
{
    Window* w = win_open(2, 3, 19, 75);
    if (!w)
        return;
    // These calls name no window; they act on the one just opened, so the order counts.
    win_set_frame(5);
    win_set_title(" Variable Dump ");
    win_show();
    win_goto(0, 0);
    win_typef("Last MSGID:\n%s\n", last_msgid.c_str());
    win_typef("Last REPLY:\n%s\n", last_reply.c_str());
    win_typef("Associated file: %s\n", assoc_file.c_str());
    win_typef("Last Subtopic: %s\n", last_subtopic.c_str());
    win_typef("Thread with:\n%s\n", thread_with.c_str());
    win_typef("Threadstart: %u\n", thread_start);
    // The casts make the arguments fit %hu whatever type the settings have.
    win_typef("CTLA: %hu ** Seadates: %hu ** Wrap: %hu\n", static_cast<unsigned short>(show_kludges),
              static_cast<unsigned short>(config.sea_dates), static_cast<unsigned short>(no_wrap_at_save));
    win_typef("Default origin: %hu ** Skip deleted: %hu", static_cast<unsigned short>(config.use_default_origin),
              static_cast<unsigned short>(config.skip_deleted));
    mouse_wait(0, w);
    win_close();
}
