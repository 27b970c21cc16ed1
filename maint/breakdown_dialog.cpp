/*
 * Asks for a message range and a report name, then hands them to a background worker. What the
 * worker needs to know about the current area is copied into the parameters first, so the user can
 * change areas while it counts. A bad start number or an empty file name ends the dialog with
 * nothing started.
 */
#include "base/area_files.h"
#include "maint/breakdown.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "maint/worker.h"
#include "platform/file_info.h"
#include "platform/file_remove.h"
#include "ui/message_box.h"
#include "ui/prompts.h"

#include <cstdio>

namespace {

std::string number_text(unsigned n)
{
    return std::to_string(n);
}

}  // namespace

void BreakdownDialog()
{
    const uint16_t highest = area_msg_count(current_area);
    // Six positions, so that a five-digit number is offered whole.
    const int64_t start = text_atoi(ask_line(6, 'N', number_text(current_msg).c_str(), " Start at which #:"));
    // In an empty area highest is 0, so every start number is refused. The checks here and on end
    // keep the casts to uint16_t in range.
    if (start <= 0 || start > highest)
        return;
    int64_t end = text_atoi(ask_line(6, 'N', number_text(highest).c_str(), " End at which #:"));
    // The range ends at the area's last message at the latest.
    if (end < start || end > highest)
        end = highest;

    BreakdownParams p;
    p.first = static_cast<uint16_t>(start);
    p.last = static_cast<uint16_t>(end);
    p.area = current_area;
    p.echo = (current_area_rec->attributes & (area_echo | area_alt_echo)) != 0;
    p.ansi = (current_area_rec->attributes & area_ansi) != 0;
    p.area_name = current_area_rec->name;

    // Area 26 suggests BREAKDWN.01a.
    char suggested[16];
    std::snprintf(suggested, sizeof suggested, "BREAKDWN.%03x", current_area);
    p.report_file = ask_line(78, 'a', suggested, " Export filename: ");
    if (p.report_file.empty())
        return;

    const FileInfo info = file_info(p.report_file);
    if (info.exists && !info.is_device && !text_equal_any_case(p.report_file, "PRN")) {
        char question[96];
        std::snprintf(question, sizeof question, " %1.55s exists...overwrite? (Y/n)", p.report_file.c_str());
        const int answer = ask_yes_no(question);
        // 27 is ESC. Like N it keeps the old file, and the report is then appended to it; the
        // dialog goes on either way.
        if (answer != 'N' && answer != 27)
            file_remove(p.report_file);
    }
    if (!worker_start([p = std::move(p)] { breakdown_worker(p); }))
        return;
    status_box_titled(" Breakdown ", " In Progress ");
}
