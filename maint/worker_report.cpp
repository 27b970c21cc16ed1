#include "maint/worker.h"

#include "core/error_beep.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/screen_sem.h"
#include "ui/ui_state.h"

#include <deque>
#include <mutex>
#include <string>

namespace {

struct Report {
    ReportKind kind;
    std::string title, text, second_line;
};

std::mutex& reports_mutex()
{
    static std::mutex& m = *new std::mutex();
    return m;
}

std::deque<Report>& reports()
{
    static std::deque<Report>& queue = *new std::deque<Report>();
    return queue;
}

void show(const Report& r)
{
    if (r.kind == ReportKind::error) {
        error_beep();
        error_box(r.text.c_str());
    } else if (!r.second_line.empty()) {
        status_box2(r.title.c_str(), r.text.c_str(), r.second_line.c_str());
    } else {
        status_box_titled(r.title.c_str(), r.text.c_str());
    }
}

}  // namespace

void worker_report(ReportKind kind, const char* title, const char* text, const char* second_line)
{
    if (screen_sem.is_set())
        return;
    Report r{kind, title ? title : "", text ? text : "", second_line ? second_line : ""};
    if (!screen_active()) {
        show(r);  // the box texts go to standard error
        return;
    }
    std::lock_guard<std::mutex> lock(reports_mutex());
    reports().push_back(std::move(r));
}

void worker_reports_show()
{
    for (;;) {
        // A form field being edited, or a screen that belongs to something else, keeps
        // the box waiting; a box whose screen was handed over meanwhile is not shown.
        if (form_editing)
            return;
        Report r;
        {
            std::lock_guard<std::mutex> lock(reports_mutex());
            if (reports().empty())
                return;
            r = std::move(reports().front());
            reports().pop_front();
        }
        if (screen_sem.is_set())
            continue;
        // The box goes over whatever is on the screen; a status box already up stays
        // open beneath it and is the current one again afterwards.
        Window* const below = ui_state.status;
        ui_state.status = nullptr;
        int cursor_col = 0, cursor_row = 0;
        screen_get_cursor(cursor_col, cursor_row);
        const bool cursor_visible = screen_cursor_visible();
        show(r);
        status_wait_any();
        ui_state.status = below;
        screen_set_cursor(cursor_col, cursor_row);
        screen_set_cursor_visible(cursor_visible);
    }
}

void worker_reports_install()
{
    input_set_wait_hook(worker_reports_show);
}
