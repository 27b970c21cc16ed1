#include "maint/worker.h"

#include "core/error_beep.h"
#include "platform/clock.h"
#include "platform/critical_section.h"
#include "platform/screen.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/screen_sem.h"
#include "ui/ui_state.h"

void worker_report(ReportKind kind, const char* title, const char* text, const char* second_line)
{
    if (!screen_sem.wait(0))
        return;
    while (form_editing)
        clock_sleep_ms(1000);
    if (!screen_sem.wait(0))
        return;

    CriticalGuard guard;
    ScreenLock lock;
    // The box goes over whatever is on the screen; a status box of the user-interface
    // thread stays open beneath it and is its own again afterwards.
    Window* const ui_status = ui_state.status;
    ui_state.status = nullptr;
    int cursor_col = 0, cursor_row = 0;
    screen_get_cursor(cursor_col, cursor_row);
    const bool cursor_visible = screen_cursor_visible();
    if (kind == ReportKind::error) {
        error_beep();
        error_box(text);
    } else if (second_line) {
        status_box2(title, text, second_line);
    } else {
        status_box_titled(title, text);
    }
    status_wait_any();
    ui_state.status = ui_status;
    screen_set_cursor(cursor_col, cursor_row);
    screen_set_cursor_visible(cursor_visible);
    screen_present();
}
