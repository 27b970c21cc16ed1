#include "fidonet/import.h"

#include "core/areas.h"
#include "core/config.h"
#include "core/console_printf.h"
#include "platform/clock.h"
#include "platform/critical_section.h"
#include "platform/input_owner.h"
#include "platform/screen.h"
#include "ui/form.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/screen_sem.h"
#include "ui/ui_state.h"
#include "ui/window.h"


namespace {

bool unattended()
{
    return config.do_mail == 2 || config.do_mail == 4 || config.do_mail == 6;
}

const char* area_name(size_t position)
{
    return position < area_table.size() ? area_table[position].name.c_str() : "";
}

uint16_t area_number(size_t position)
{
    return position < area_table.size() ? area_table[position].number : config.net_board;
}

// Without a screen the report goes to standard output, for the log of a cron job.
void console_report(const ImportRun& run)
{
    if (run.total == 0) {
        console_printf("\r\nNo messages imported\r\n");
    } else {
        for (size_t i = 0; i < run.counts.size(); ++i)
            if (run.counts[i])
                console_printf("\r\nImported %u msgs to area #%u \"%s\"", run.counts[i], area_number(i), area_name(i));
        console_printf("\r\nTotal msgs imported: %lu\r\n", static_cast<unsigned long>(run.total));
    }
    for (const std::string& line : run.problems)
        console_printf("%s\r\n", line.c_str());
}

}  // namespace

void import_report(const ImportRun& run)
{
    if (!screen_active()) {
        console_report(run);
        return;
    }
    if (screen_sem.is_set())  // a child program owns the screen
        return;
    // A field being edited keeps the screen until its form is done. Then the keyboard is
    // the report's, so the user-interface thread, once it waits for a key, stays in that
    // wait and draws nothing until the report is closed; the report is drawn only then (or
    // after half a minute without such a wait). A key typed on seeing it is its own.
    while (form_editing)
        clock_sleep_ms(100);
    const InputOwner owner;
    for (int i = 0; i < 600 && !input_waiting(); ++i)
        clock_sleep_ms(50);
    CriticalGuard critical;
    if (run.total == 0 && run.problems.empty()) {
        status_box(" No messages imported ");
        clock_sleep_ms(1000);
        status_close();
        return;
    }
    Window* w = nullptr;
    {
        ScreenLock lock;
        w = win_open(2, ui_state.rows - 2, ui_state.rows - 4, ui_state.cols - 6);
        if (!w)
            return;
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);  // black on grey
        win_set_title(" Mail Import Report ");
        win_show();
        for (size_t i = 0; i < run.counts.size(); ++i)
            if (run.counts[i])
                win_typef("\nImported %u msgs to area #%u \"%s\"", run.counts[i], area_number(i), area_name(i));
        win_typef("\nTotal msgs imported: %lu", static_cast<unsigned long>(run.total));
        for (const std::string& line : run.problems)
            win_typef("\n%s", line.c_str());
        if (!unattended())
            win_typef("\n  [Enter] to continue: ");
        screen_present();
    }
    if (unattended()) {
        clock_sleep_ms(1000);
    } else {
        key_get();
    }
    ScreenLock lock;
    win_close_window(w);
}
