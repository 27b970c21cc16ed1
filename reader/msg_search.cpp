#include "reader/search.h"

#include "base/current_header.h"
#include "base/header_scan.h"
#include "base/msg_access.h"
#include "base/scan_text.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "reader/twit_list.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>

namespace {

// The " Searching " box with the number of the message under test. The number is written
// into the open box every 32 messages, and the screen brought up to date a few times a
// second: the screen shows the number as it goes, and showing it costs next to nothing
// beside the tests themselves.
class SearchingBox {
public:
    void show(uint16_t msg)
    {
        const bool open = box_ && ui_state.status == box_ && ui_state.top == box_;
        if (open && ++shown_ % 32 != 0)
            return;
        char number[8];
        std::snprintf(number, sizeof number, "%-5u", msg);
        if (!open) {
            status_box_titled(" Searching ", number);
            box_ = ui_state.status;
            last_present_ = clock_now_ms();
            return;
        }
        win_write_at(0, 0, 5, number);
        const uint64_t now = clock_now_ms();
        if (now - last_present_ >= 100) {
            last_present_ = now;
            screen_present();
        }
    }

private:
    Window* box_ = nullptr;
    uint64_t last_present_ = 0;
    unsigned shown_ = 0;
};

}  // namespace

uint16_t msg_search(int mode, bool flip)
{
    SearchCriteria& c = search_criteria;
    if (mode == 0x81)
        c.reverse[0] = check_on;
    if (mode != 0 && flip)
        c.reverse[0] = ticked(c.reverse) ? check_off : check_on;
    if ((mode == 0 || criteria_empty(c)) && search_criteria_dialog() != key_f10)
        return current_msg;
    if (msg_count < 2)
        return current_msg;

    const bool reverse = ticked(c.reverse);
    const uint16_t saved_msg = current_msg;
    const MsgHeader saved_header = current_header;
    uint32_t start = reverse ? current_msg - 1u : current_msg + 1u;
    if (start > msg_count)
        start = 1;
    ScanResult result;
    if (start != 0) {
        SearchingBox box;
        ScanText texts;
        result = header_scan(
            current_area, static_cast<uint16_t>(start), reverse ? ScanDirection::backward : ScanDirection::forward,
            [&](uint16_t msg, const MsgHeader& header, TextProbe&) {
                box.show(msg);
                if (!twit_list.empty() && twit_match(header, false))
                    return false;
                current_msg = msg;
                return search_match(c, header, &texts);
            },
            " Searching ", &texts);
    }
    if (result.outcome == ScanOutcome::found) {
        status_close();
        current_msg = result.msg;
        msg_read_header();
        return current_msg;
    }
    status_box_titled(" Okay ", " Complete ");
    status_wait_any();
    // The walk never comes back to where it started, so the header kept is the one on disk.
    current_msg = saved_msg;
    current_header = saved_header;
    return current_msg;
}
