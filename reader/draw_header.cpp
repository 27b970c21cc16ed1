/*
 * Paints the current message's header on rows 1 to 4 and, unless only the top is wanted, the flag
 * row below. The values come from current_header and the colours from config. Order matters, as
 * later texts are written over earlier ones in the same row.
 */
#include "reader/message_display.h"

#include "base/current_header.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/reader_state.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cstdio>

namespace {

// The background goes into the high four bits: back 1 and fore 7 give 0x17.
int attribute(int back, int fore)
{
    return (back << 4 | fore) & 0xFF;
}

void draw_flag_row()
{
    const MsgHeader& h = current_header;
    const int cols = ui_state.cols;
    const int stat = attribute(config.stat_back, config.stat_fore);
    std::string fill(static_cast<size_t>(cols), '\xF0');
    fill[0] = '\xFE';
    scr_puts_attr(1, 5, fill.c_str(), stat);

    struct Flag {
        int col;
        const char* text;
        bool shown;
    };
    // Areas count from 1 and last_read from 0, so the bounds are tested before the index. With 10
    // as the last read message, message 11 is new.
    const bool is_new = current_area <= config.total_areas && current_area >= 1 &&
                        current_area <= last_read.size() && last_read[current_area - 1] < current_msg;
    const Flag flags[] = {
        {2, "P", (h.attr & attr_private) != 0},     {4, "D", (h.attr2 & attr2_deleted) != 0},
        {6, "S", (h.attr & attr_sent) != 0},        {8, "C", (h.attr & attr_crash) != 0},
        {10, "R", (h.attr & attr_read) != 0},       {12, "A", (h.attr2 & attr2_anonymous) != 0},
        {14, "Nw", is_new},                         {17, "K", (h.attr2 & attr2_keep) != 0},
        {19, "N", (h.attr2 & attr2_net) != 0},      {21, "E", (h.attr2 & attr2_echo) != 0},
        {23, "T", (h.attr2 & attr2_tagged) != 0},
    };
    for (const Flag& f : flags)
        if (f.shown)
            scr_puts_attr(f.col, 5, f.text, stat);

    if (current_area_rec && (current_area_rec->attributes & (area_net | area_alternate))) {
        char address[64];
        std::snprintf(address, sizeof address, "%u:%u/%u.%01u\x1A%u:%u/%u.%01u", h.orig_zone, h.orig_net,
                      h.orig_node, h.orig_point, h.dest_zone, h.dest_net, h.dest_node, h.dest_point);
        // At 80 columns the address starts at column 46, at 100 columns at 52; the minimum keeps
        // it clear of the flags.
        scr_puts_attr(std::max(cols - 48, 46), 5, address, stat);
    }
    // The walk marker last, so that a long address line cannot hide it.
    if (thread_start != 0)
        scr_puts_attr(80, 5, "\xD8", stat);
}

}  // namespace

void draw_header(bool top_only)
{
    const MsgHeader& h = current_header;
    const int cols = ui_state.cols;
    const int head = attribute(config.head_back, config.head_fore);
    ui_state.fill_attr = static_cast<uint8_t>(head);
    scr_clear_rect(1, 1, cols, 4);

    char line[256];
    // Each name is padded and cut to 35 characters, which fixes the columns. draw_header_names
    // writes over the same places, so a change here must be made there too.
    std::snprintf(line, sizeof line, "Fm: %-35.35s  To: %-35.35s", h.from.data(), h.to.data());
    // A personal message gets this line with the two header colours swapped.
    scr_puts_attr(1, 1, line, is_personal(true) ? attribute(config.head_fore, config.head_back) : head);

    const bool file_kind = (h.attr & (attr_file | attr_freq | attr_update_rq)) != 0;
    // Both labels are equally long, so the text starts at column 8 either way.
    scr_puts_attr(1, 2, file_kind ? "File: " : "Subj: ", head);
    std::snprintf(line, sizeof line, "%-63.63s", h.subject.data());
    scr_puts_attr(8, 2, line, head);

    std::snprintf(line, sizeof line, "Date: %-20.20s | #%u of %u in Area #%u", h.date.data(), current_msg, msg_count,
                  current_area);
    scr_puts_attr(1, 3, line, head);

    scr_puts_attr(1, 4, "Attr:  ", head);
    scr_puts_attr(8, 4, attr_string().c_str(), head);
    const std::string area = "Area: " + (current_area_rec ? current_area_rec->name : std::string());
    scr_puts_attr(cols - 18, 4, area.c_str(), head);

    if (!top_only)
        draw_flag_row();
}
