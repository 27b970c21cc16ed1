/*
 * Searches the areas for messages that meet the user's criteria and lists the matches while the
 * search is still going on. match_list alternates short slices of BoardSearch::step with a look at
 * the keyboard, and waits for keys once the search has ended. Enter opens the reader on a match
 * and then returns to the list. Both the search and the reader change the current area and
 * message, so the starting position is saved first and restored after the loop.
 */
#include "reader/search.h"

#include "base/current_header.h"
#include "base/header_scan.h"
#include "base/msg_access.h"
#include "base/scan_text.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "core/user_names.h"
#include "reader/reader.h"
#include "reader/selection.h"
#include "reader/twit_list.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Keeps its own copy of the header, so a row can be redrawn without changing area or reading the
// message again.
struct Match {
    uint16_t area;
    uint16_t msg;
    MsgHeader header;
};

// How long one piece of the search runs before the list looks at the keyboard and shows
// what was found: short enough that keys are answered at once.
constexpr uint32_t search_slice_ms = 40;

// The search over the areas in the order the global walks take them, a piece at a time.
class BoardSearch {
public:
    BoardSearch()
    {
        if (config.listed_only_scan) {
            for (const AreaRecord& record : area_table)
                areas_.push_back(record.number);
        } else {
            // The counter is wider than the 16-bit area numbers, so the loop would still end with
            // a total of 65535.
            for (unsigned n = 1; n <= config.total_areas; ++n)
                areas_.push_back(static_cast<uint16_t>(n));
        }
    }

    // Finished and stopped are the same state: index_ has reached the end of areas_.
    bool running() const { return index_ < areas_.size(); }
    void stop() { index_ = areas_.size(); }

    // Searches for a while; the matches found are added to found.
    void step(std::vector<Match>& found)
    {
        if (!running())
            return;
        // Reading a match during the search can leave another area current, so the search's own
        // area is restored before the scan resumes at next_.
        const uint16_t area = areas_[index_];
        if (current_area != area)
            area_change(area);
        if (msg_count == 0 || next_ > msg_count) {
            next_area();
            return;
        }
        const SearchCriteria& c = search_criteria;
        ScanText texts;
        // Every match is taken on the way: the scan goes through the area in one run
        // instead of starting again after each one.
        const ScanResult result = header_scan(
            area, next_, ScanDirection::forward,
            [&](uint16_t msg, const MsgHeader& header, TextProbe&) {
                if (!twit_list.empty() && twit_match(header, false))
                    return false;
                current_msg = msg;
                if (search_match(c, header, &texts))
                    found.push_back({area, msg, header});
                return false;
            },
            " Searching ", &texts, search_slice_ms);
        // A scan stopped with resume at 120 goes on in the same area from message 120 at the next
        // step. Other results move on to message 1 of the next area.
        if (result.outcome == ScanOutcome::stopped && result.resume != 0)
            next_ = result.resume;
        else
            next_area();
    }

private:
    void next_area()
    {
        ++index_;
        next_ = 1;
    }

    std::vector<uint16_t> areas_;
    size_t index_ = 0;
    uint16_t next_ = 1;
};

std::string match_line(const Match& m, int width)
{
    char marker = ' ';
    const uint16_t* pointer = lmr_pointer(m.area);
    // The first test that holds decides: with the pointer at 40, message 41 gets "*" even when it
    // is deleted or addressed to the user.
    if (pointer && *pointer < m.msg)
        marker = '*';
    else if (m.header.attr2 & attr2_deleted)
        marker = '-';
    else if (is_user_name(m.header.to.data()) || is_user_name(m.header.from.data()))
        marker = '+';
    char line[200];
    // The fixed widths keep the columns under the heading written by paint: From starts at column
    // 13, To at 31 and Subject at 50, counted from 0.
    std::snprintf(line, sizeof line, "%c%-5u %-5u %-17.17s %-17.17s  %s", marker, m.area, m.msg, m.header.from.data(),
                  m.header.to.data(), m.header.subject.data());
    return std::string(line).substr(0, static_cast<size_t>(std::max(width, 0)));
}

}  // namespace

void match_list()
{
    if (search_criteria_dialog() != key_f10 || criteria_empty(search_criteria))
        return;
    const uint16_t start_area = current_area;
    const uint16_t start_msg = current_msg;

    BoardSearch search;
    std::vector<Match> matches;
    size_t shown = 0;   // matches written so far
    int top = 0;        // index of the first match on the page
    int bar = 0;        // index of the match under the bar
    char title[96];
    Window* w = nullptr;
    int page = 1;
    int width = 1;

    auto set_title = [&] {
        std::snprintf(title, sizeof title, search.running() ? " %zu match%s -- Searching -- ESC stops "
                                                            : " %zu match%s -- Enter reads, ESC returns ",
                      matches.size(), matches.size() == 1 ? "" : "es");
        win_set_title(title);
        win_draw_frame();
    };
    auto paint = [&] {
        win_clear();
        win_goto(0, 0);
        win_puts(std::string(" Area  Msg   From              To                 Subject").substr(0, width).c_str());
        const int end = std::min<int>(top + page, static_cast<int>(matches.size()));
        for (int i = top; i < end; ++i) {
            win_goto(0, 1 + i - top);
            win_puts(match_line(matches[i], width).c_str());
        }
        if (!matches.empty()) {
            // Counts rows from 1 with the heading as the first: with top 10 and bar 12, the match
            // is on row 3 for win_goto and selected is 4.
            w->selected = static_cast<uint16_t>(bar - top + 2);
            win_paint_line(w->colors[slot_highlight]);
        }
        // Lets the main loop repaint only when a step has added matches.
        shown = matches.size();
        set_title();
    };
    auto open_window = [&] {
        if (w)
            win_close_window(w);
        // If this fails w is null, so the closing code does not close the old window a second
        // time.
        w = win_open(0, 0, ui_state.rows - 1, ui_state.cols - 1);
        if (!w)
            return false;
        win_set_frame(5);
        win_set_title("");
        win_show();
        // The frame takes two rows and the heading one, so a height of 25 leaves 22 matches. At
        // least 1 keeps the paging keys moving.
        page = std::max(1, w->height - 3);
        width = w->width - 2;
        return true;
    };
    // Keeps the bar on the page.
    auto follow_bar = [&] {
        // The keys may push bar out of range; an empty list brings it to 0. With 20 rows and top
        // 0, moving to bar 20 makes top 1.
        bar = std::clamp(bar, 0, std::max(static_cast<int>(matches.size()) - 1, 0));
        if (bar < top)
            top = bar;
        if (bar >= top + page)
            top = bar - page + 1;
    };

    if (!open_window())
        return;
    paint();
    unsigned drawn_at = ui_resize_count();
    for (;;) {
        help_set_topic(18, 0, "matchlist ");
        int key = -1;
        if (search.running()) {
            search.step(matches);
            // The last step repaints even without a new match, so that the title stops saying
            // "Searching".
            if (!search.running() || matches.size() != shown)
                paint();
            if (key_ready())
                key = key_get();
        } else {
            key = key_get();
        }
        // Rebuilt before the key is acted on, so that paging uses the new page size.
        if (drawn_at != ui_resize_count()) {
            drawn_at = ui_resize_count();
            if (!open_window())
                break;
            follow_bar();
            paint();
        }
        if (key < 0)
            continue;
        const int count = static_cast<int>(matches.size());
        // The first Esc only ends the search and keeps the matches found; once it has ended, Esc
        // leaves the list.
        if (key == key_esc) {
            if (!search.running())
                break;
            search.stop();
            paint();
            continue;
        }
        switch (key) {
        case key_up: --bar; break;
        case key_down: ++bar; break;
        case key_pgup: bar -= page; break;
        case key_pgdn: bar += page; break;
        case key_home:
        case key_ctrl_home: bar = 0; break;
        case key_end:
        case key_ctrl_end: bar = count - 1; break;
        case key_enter:
        case key_f10: {
            if (count == 0) {
                error_beep();
                break;
            }
            const Match m = matches[static_cast<size_t>(bar)];
            win_close_window(w);
            w = nullptr;
            // The reader starts from the current message, so area, number and header are set in
            // this order first.
            area_change(m.area);
            current_msg = m.msg;
            msg_read_header();
            reader_run(false, false);
            if (!open_window())
                return;
            break;
        }
        default:
            error_beep();
            continue;
        }
        follow_bar();
        paint();
    }
    if (w)
        win_close_window(w);
    // The header is read last so that it belongs to the restored area and message.
    area_change(start_area);
    current_msg = start_msg;
    msg_read_header();
}
