#include "penmark/main_menu.h"

#include "base/area_files.h"
#include "base/msg_access.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "reader/reader.h"
#include "reader/search.h"
#include "reader/selection.h"
#include "ui/key_codes.h"
#include "ui/help.h"
#include "ui/key_get.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <vector>

namespace {

// The " Scanning " box with the area number, opened again when something replaced it.
void show_scanning(uint16_t area)
{
    char text[16];
    std::snprintf(text, sizeof text, " %-5u", area);
    if (ui_state.status && ui_state.top == ui_state.status) {
        win_goto(0, 0);
        win_puts(text);
    } else {
        status_box_titled(" Scanning ", text);
    }
}

enum class Answer { next, end };

// SELECTIVE: the search criteria pick the first message to read, from current_msg on;
// false when they find nothing there. The reader starts an area after its last-read
// pointer, so the pointer moves up to the message found: the messages passed over did not
// meet the criteria, and reading would take the pointer past them anyway.
bool selective_start()
{
    const uint16_t before = static_cast<uint16_t>(current_msg - 1);
    current_msg = before;
    const uint16_t found = msg_search(0, false);
    if (found == before)
        return false;
    if (uint16_t* pointer = lmr_pointer(current_area); pointer && *pointer < found - 1)
        *pointer = static_cast<uint16_t>(found - 1);
    return true;
}

// The question for one area, and the reading when the answer is R.
Answer ask(WalkKind kind, uint16_t count)
{
    static const char* const items[] = {" Read ", " Skip ", " Ignore ", " Abort ", nullptr};
    char title[96];
    std::snprintf(title, sizeof title, kind == WalkKind::all ? " Msgs:  %u/%.42s (%u/%u) " : " New Msgs:  %u/%.42s (%u/%u) ",
                  current_area, current_area_rec ? current_area_rec->name.c_str() : "", current_msg, count);
    for (;;) {
        help_set_topic(0, 0, "askglobal ");
        switch (menu_select(1, "RSIA", items, title)) {
        case 'R':
            msg_read_header();
            if (config.selective_scan && !selective_start())
                return Answer::next;
            // The walk goes on to the next area once the reader has passed the last message.
            reader_run(kind == WalkKind::personal, true);
            return Answer::next;
        case 'S':
        case 0:
            return Answer::next;
        case 'I':
            if (uint16_t* pointer = lmr_pointer(current_area))
                *pointer = count;
            return Answer::next;
        case 'A':
            return Answer::end;
        default:
            error_beep();
            break;
        }
    }
}

}  // namespace

void global_walk(WalkKind kind)
{
    const uint16_t start_area = current_area;
    const uint16_t start_msg = current_msg;
    // The numbers are taken first: what the reader does meanwhile cannot disturb the walk.
    std::vector<uint16_t> areas;
    if (config.listed_only_scan) {
        for (const AreaRecord& record : area_table)
            areas.push_back(record.number);
    } else {
        for (unsigned n = 1; n <= config.total_areas; ++n)
            areas.push_back(static_cast<uint16_t>(n));
    }

    for (const uint16_t area : areas) {
        show_scanning(area);
        if (key_ready()) {
            const int key = key_get();
            if (key == ' ' || key == key_esc)
                break;
        }
        const uint16_t count = area_msg_count(area);
        if (uint16_t* pointer = lmr_pointer(area)) {
            if (*pointer > count)
                *pointer = count;
            current_msg = kind == WalkKind::all ? 1 : static_cast<uint16_t>(*pointer + 1);
        }
        if (count == 0 || current_msg > count)
            continue;
        area_change(area);
        if (kind == WalkKind::personal) {
            const uint16_t found = personal_search(current_msg);
            if (found == 0)
                continue;
            current_msg = found;
        }
        if (ask(kind, count) == Answer::end)
            break;
    }

    status_close();
    area_change(start_area);
    current_msg = start_msg;
    msg_read_header();
}
