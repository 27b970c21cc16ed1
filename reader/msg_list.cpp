#include "reader/selection.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "reader/reader_state.h"
#include "reader/reply_tree.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/lists.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>

namespace {

// The header of message msg through the list read of the base, into a buffer of its own:
// current_header and current_msg stay as they are.
bool list_read(uint16_t msg, MsgHeader& header)
{
    // The read takes its message number from current_msg, so that is switched for the call and put
    // back even when the read fails.
    const uint16_t saved = current_msg;
    current_msg = msg;
    const bool read = msg_read_header(true) == 0;
    current_msg = saved;
    header = aux_header;
    return read;
}

// The first row of a page that shows row from, full when there are rows enough.
int page_start(int from, int page, int rows)
{
    if (rows <= page - 1)
        return 1;
    from = std::clamp(from, 1, rows);
    return rows - from + 1 < page ? rows - page + 1 : from;
}

// The list's rows: every message in number order, or the reply tree's lines.
class ListRows {
public:
    // False when the tree is asked for but the area cannot be read (the box has said why).
    bool build()
    {
        rows_.clear();
        ReplyTreeView& view = reply_tree_view;
        if (!view.on) {
            rows_.resize(msg_count);
            for (uint32_t m = 1; m <= msg_count; ++m)
                rows_[m - 1u].msg = static_cast<uint16_t>(m);
            return true;
        }
        if (view.area != current_area || view.count != msg_count || tree_.parent.empty()) {
            const std::vector<ReplyLinks> links = reply_links_load(current_area);
            if (links.empty() && msg_count > 0)
                return false;
            tree_ = reply_tree_build(links);
            if (view.area != current_area)
                view.closed.clear();
            view.area = current_area;
            view.count = static_cast<uint32_t>(links.size());
            view.order = reply_tree_order(tree_);
            view.position.assign(view.order.size() + 1, 0);
            for (size_t i = 0; i < view.order.size(); ++i)
                view.position[view.order[i]] = static_cast<uint32_t>(i + 1);
        }
        view.closed.resize(tree_.parent.size());
        rows_ = reply_tree_lines(tree_, view.closed, static_cast<unsigned>(std::max(subject_width() / 4, 1)));
        return true;
    }

    int size() const { return static_cast<int>(rows_.size()); }
    const ReplyTreeLine& at(int row) const { return rows_[static_cast<size_t>(row - 1)]; }

    // The row of msg: its own, or (in the tree) that of the nearest shown message it hangs
    // under; 1 when there is none.
    int row_of(uint16_t msg) const
    {
        if (!reply_tree_view.on)
            return std::clamp<int>(msg, 1, std::max(size(), 1));
        for (uint16_t m = msg; m != 0 && m < tree_.parent.size(); m = tree_.parent[m])
            for (int r = 1; r <= size(); ++r)
                if (at(r).msg == m)
                    return r;
        return 1;
    }
    uint16_t parent_of(uint16_t msg) const { return msg < tree_.parent.size() ? tree_.parent[msg] : 0; }

    // The subject's columns in a line: what the window leaves after the names.
    static int subject_width() { return std::max(34, ui_state.cols - 1 - 2 - 44); }

private:
    ReplyTree tree_;
    std::vector<ReplyTreeLine> rows_;
};

}  // namespace

uint16_t msg_list()
{
    const uint16_t before = current_msg;
    ListRows rows;
    if (!rows.build()) {
        reply_tree_view.on = false;
        rows.build();
    }
    char title[80];
    Window* w = nullptr;
    int page = 1;
    auto open_window = [&] {
        if (w)
            win_close_window(w);
        page = std::max(1, ui_state.rows - 3);
        if (reply_tree_view.on)
            std::snprintf(title, sizeof title, " Replies in Area#%u -- Tab for the list, F10 to jump ", current_area);
        else
            std::snprintf(title, sizeof title, " Listing Area#%u for selection -- F10 to jump ", current_area);
        w = win_open(0, 0, ui_state.rows - 1, ui_state.cols - 1);
        if (!w)
            return false;
        win_set_frame(5);
        win_set_title(title);
        win_show();
        return true;
    };
    if (!open_window())
        return before;

    int top = page_start(rows.row_of(before), page, rows.size());
    auto shown_lines = [&] { return std::clamp(rows.size() - top + 1, 0, page); };
    auto write_line = [&](int line, int row) {
        MsgHeader header;
        win_goto(0, line);
        if (!list_read(rows.at(row).msg, header))
            return false;
        win_puts(msg_list_line(rows.at(row).msg, header, rows.at(row).rails,
                               reply_tree_view.on ? ListRows::subject_width() : 34)
                     .c_str());
        return true;
    };
    auto write_page = [&] {
        win_clear();
        const int shown = shown_lines();
        // One error box for a base that cannot be read, not one per line.
        for (int i = 0; i < shown; ++i)
            if (!write_line(i, top + i))
                break;
        win_goto(0, std::max(shown - 1, 0));
    };
    // Shows msg on the cursor line after the rows changed (Tab, a branch opened or closed).
    int line = 1;
    auto show_msg = [&](uint16_t msg) {
        const int row = rows.row_of(msg);
        top = page_start(row, page, rows.size());
        line = row - top + 1;
        write_page();
    };

    write_page();
    // The tree opens with the bar on the message that was current.
    if (reply_tree_view.on)
        line = std::clamp(rows.row_of(before) - top + 1, 1, page);
    uint16_t chosen = 0;
    unsigned drawn_at = ui_resize_count();
    for (bool running = true; running;) {
        const int shown = shown_lines();
        line = std::clamp(line, 1, std::max(shown, 1));
        help_set_topic(18, 0, reply_tree_view.on ? "messtree  " : "messlist  ");
        const int r = list_select(line | list_no_wrap | list_keys_back, nullptr);
        line = w->selected;
        const uint16_t on_line = shown > 0 ? rows.at(top + line - 1).msg : before;
        if (drawn_at != ui_resize_count()) {
            // The window takes the terminal's new size before the key is carried out.
            drawn_at = ui_resize_count();
            if (!open_window())
                return before;
            show_msg(on_line);
        }
        const bool tree = reply_tree_view.on;
        switch (r) {
        case 0:
            chosen = before;
            running = false;
            break;
        case '\t':
            reply_tree_view.on = !tree;
            if (!rows.build()) {
                reply_tree_view.on = false;
                rows.build();
                error_beep();
            }
            if (!open_window())
                return before;
            show_msg(on_line);
            break;
        case key_f10:
            if (tree) {
                show_msg(msg_select());
            } else {
                top = page_start(msg_select(), page, rows.size());
                write_page();
            }
            break;
        case key_home:
            top = 1;
            write_page();
            break;
        case key_up:
            if (top > 1) {
                --top;
                win_scroll(key_down);
                write_line(0, top);
                win_goto(0, shown - 1);
            }
            break;
        case key_down:
            if (top + page <= rows.size()) {
                ++top;
                win_scroll(key_up);
                write_line(shown - 1, top + shown - 1);
            }
            break;
        case '+':
        case '-':
        case key_left:
        case key_right: {
            const bool opening = r == '+' || r == key_right;
            if (!tree) {
                if (r == '+' || r == '-')
                    break;
                top = opening ? page_start(top + page, page, rows.size()) : std::max(top - page, 1);
                write_page();
                break;
            }
            const ReplyTreeLine row = rows.at(top + line - 1);
            if (row.branch && row.open != opening) {
                reply_tree_view.closed[row.msg] = !opening;
                rows.build();
                show_msg(row.msg);
            } else if (!opening && rows.parent_of(row.msg) != 0) {
                show_msg(rows.parent_of(row.msg));
            } else {
                error_beep();
            }
            break;
        }
        case key_pgup:
            top = std::max(top - page, 1);
            write_page();
            break;
        case key_pgdn:
            top = page_start(top + page, page, rows.size());
            write_page();
            break;
        case key_end:
            top = page_start(rows.size(), page, rows.size());
            write_page();
            break;
        default:
            if (r >= 1 && r <= shown) {
                chosen = rows.at(top + r - 1).msg;
                running = false;
            } else {
                error_beep();
            }
            break;
        }
    }
    win_close_window(w);
    current_msg = chosen;
    return chosen;
}
