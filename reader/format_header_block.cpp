/*
 * Writes the head of an exported or printed message: a line with board, message number and
 * attribute tags, then To, From, On and a subject line, ended by a blank line. In print mode it
 * first settles the position on the page, reading and moving the shared page_line from which the
 * text loop goes on counting. The header lines go through put, so the output and the progress
 * window get the same text.
 */
#include "reader/format_message.h"
#include "reader/format_steps.h"

#include "base/current_header.h"
#include "core/config.h"
#include "core/globals.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The tags of the header's attribute bits, in the order they are written.
struct AttrTag {
    const char* text;
    // True looks for the bit in attr2, false in attr; the bit means something only in its own
    // word.
    bool extra;
    uint16_t bit;
};

constexpr AttrTag attr_tags[] = {
    {"(Priv)", false, attr_private},     {"(Del)", true, attr2_deleted},    {"(CRASH)", false, attr_crash},
    {"(Kill)", false, attr_kill},        {"(Sent)", false, attr_sent},      {"(Fwd)", false, attr_forward},
    {"(Recd)", false, attr_read},        {"(Rec.Req)", false, attr_rreq},   {"(Recpt)", false, attr_receipt},
    {"(Aud.Req)", false, attr_audit_rq}, {"(Up.Req)", false, attr_update_rq},
};

// Writes a piece of the header block and shows it.
void put(FormatRun& run, const std::string& text)
{
    run.out.write(text);
    format_show(run, text.c_str());
}

// A field that fills its whole width has no closing null, so the search for the end stops at
// width.
std::string field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

}  // namespace

void format_header_block(FormatRun& run, std::string_view text2)
{
    const MsgHeader& h = current_header;
    const bool print = run.mode == format_print;
    if (run.mode == format_export && run.out.size_at_open() > 0)
        run.out.write("\r\n");
    if (print) {
        if (!text2.empty())
            page_line = 0;
        write_printer_text(run.out, config.before_header);
        // The room left on the page, in the printer's 8-bit arithmetic.
        if (static_cast<uint8_t>(config.page_length - config.bottom_margin) < page_line + 8) {
            // With a page length of 66 and a bottom margin of 6 there is room for 60 lines, and 53
            // is the first page_line to break, since 53 + 8 is more than 60.
            run.out.write("\f\r\n");
            format_show(run, "\n <=-Page Break-=>\n\n");
            page_line = 1;
        }
        if (page_line < config.top_margin) {
            for (int i = page_line; i < config.top_margin; ++i)
                run.out.write("\r\n");
            page_line = config.top_margin;
        }
        // Counts the six line ends written below in one step, five header lines and the blank one,
        // because put leaves page_line alone.
        page_line = static_cast<uint8_t>(page_line + 6);
    }
    const std::string margin = print ? std::string(config.left_margin, ' ') : std::string();
    const bool anonymous = h.attr2 & attr2_anonymous;
    char number[64];

    std::string line = margin;
    std::snprintf(number, sizeof number, "Board #%u  *  Message #%u: ", current_area, current_msg);
    line += number;
    for (const AttrTag& tag : attr_tags)
        if ((tag.extra ? h.attr2 : h.attr) & tag.bit)
            line += tag.text;
    put(run, line + "\r\n");

    line = margin + "To:   " + field(h.to.data(), h.to.size());
    if (run.address_lines) {
        std::snprintf(number, sizeof number, " (%u/%u)", h.dest_net, h.dest_node);
        line += number;
    }
    put(run, line + "\r\n");

    const std::string from = field(h.from.data(), h.from.size());
    line = margin + "From: " + (anonymous ? "*Anonymous* (" + from + ")" : from);
    if (run.address_lines) {
        std::snprintf(number, sizeof number, " (%u/%u)", h.orig_net, h.orig_node);
        line += number;
    }
    put(run, line + "\r\n");

    const std::string date = field(h.date.data(), h.date.size());
    put(run, margin + "On:   " + (anonymous ? date.substr(0, 9) : date) + "\r\n");

    // One label at most replaces "Subj: ", and a file attach wins over a file request, which wins
    // over an update request.
    const char* label = h.attr & attr_file ? "File: " : h.attr & attr_freq ? "FReq: " : h.attr & attr_update_rq ? "UReq: "
                                                                                                                : "Subj: ";
    put(run, margin + label + field(h.subject.data(), h.subject.size()) + "\r\n\r\n");

    if (print)
        write_printer_text(run.out, config.after_header);
}
