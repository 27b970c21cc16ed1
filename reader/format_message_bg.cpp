/*
 * Formats one message for a file or the printer without touching the screen or the foreground's
 * page_line. read_whole first gets a steady copy of header and text, then header_block and
 * text_lines build the whole output in a BgPage, which carries the job's line counter and the
 * caller's settings. Only then does it go to the FormatTarget, in a single write. The counter is
 * handed in by the caller and returned at the end, so that the next job can go on filling the same
 * page.
 */
#include "reader/export_print.h"

#include "core/config.h"

#include "base/tmsg_access.h"
#include "reader/format_steps.h"
#include "reader/message_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The rounds of checking after the first read; each round reads the header and at most one text.
constexpr int stable_tries = 5;

// Tells whether two headers point to the same stored text in the same form. Other changes, such as
// the message being marked as received meanwhile, do not count and cause no new read.
bool same_place(const MsgHeader& a, const MsgHeader& b)
{
    return a.text_offset == b.text_offset && a.text_length == b.text_length &&
           (a.attr2 & attr2_packed) == (b.attr2 & attr2_packed);
}

// The text of the message as one consistent read: the header is read again after the
// text, and the text once more, until both stay as they were, so that a message changed
// by someone else meanwhile is written as it stood at one moment, never half old and half
// new. False when the text cannot be read or does not come to rest.
bool read_whole(uint16_t area, uint16_t msg, MsgHeader& header, std::string& text, bool ansi_area)
{
    if (tmsg_read_text(area, msg, header, text, ansi_area) != 0)
        return false;
    for (int i = 0; i < stable_tries; ++i) {
        MsgHeader again;
        // A message gone from the file meanwhile is written as it was read.
        if (tmsg_read_header(area, msg, again) != 0)
            return true;
        // The text has moved, so what was read may belong to the old place. Header and text are
        // taken anew, and a further round has to confirm them.
        if (!same_place(again, header)) {
            header = again;
            if (tmsg_read_text(area, msg, header, text, ansi_area) != 0)
                return false;
            continue;
        }
        std::string second;
        if (tmsg_read_text(area, msg, again, second, ansi_area) != 0)
            return false;
        // again has been through the second read since it was last compared, so its place is
        // checked once more along with the text.
        if (second == text && same_place(again, header))
            return true;
        // The newer read becomes the one to confirm. If the text changes from A to B after the
        // first read, this round keeps B, and the next one reads B again and returns true.
        header = again;
        text = std::move(second);
    }
    return false;
}

std::string field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

// The message as the printer or the file gets it, with the job's own line counter.
class BgPage {
public:
    // Mode 4 is format_print; with any other mode the page is written as a plain file, without
    // margins or page breaks.
    BgPage(int mode, uint16_t counter, const PrintSettings& settings)
        : settings(settings), print_(mode == 4), counter_(counter)
    {
    }
    // A reference, so the caller's settings must outlive the page.
    const PrintSettings& settings;

    // Adds bytes without counting lines; whoever puts a line end on a printed page has to move
    // counter() as well.
    void put(std::string_view bytes) { out_ += bytes; }
    void printer_text(std::string_view text)
    {
        // For "A\nB\f" this adds A, CR LF, B and FF; the counter goes up by one at the LF and back
        // to 0 at the FF.
        for (const char c : text) {
            if (c == '\n') {
                out_ += "\r\n";
                ++counter_;
            } else {
                out_ += c;
                if (c == '\f')
                    counter_ = 0;
            }
        }
    }
    bool print() const { return print_; }
    // Handed out by reference because header_block and text_lines both move the position
    // themselves.
    uint16_t& counter() { return counter_; }
    const std::string& bytes() const { return out_; }

private:
    bool print_;
    uint16_t counter_;
    std::string out_;
};

void header_block(BgPage& page, bool address_lines, uint16_t msg, uint16_t area, const MsgHeader& h, bool file_has_data)
{
    const PrintSettings& settings = page.settings;
    static constexpr struct {
        const char* text;
        bool extra;
        uint16_t bit;
    } tags[] = {
        {"(Priv)", false, attr_private},     {"(Del)", true, attr2_deleted},    {"(CRASH)", false, attr_crash},
        {"(Kill)", false, attr_kill},        {"(Sent)", false, attr_sent},      {"(Fwd)", false, attr_forward},
        {"(Recd)", false, attr_read},        {"(Rec.Req)", false, attr_rreq},   {"(Recpt)", false, attr_receipt},
        {"(Aud.Req)", false, attr_audit_rq}, {"(Up.Req)", false, attr_update_rq},
    };
    // An export is appended, so a blank line parts it from what the file already held.
    if (!page.print() && file_has_data)
        page.put("\r\n");
    if (page.print()) {
        page.printer_text(settings.before_header);
        if (static_cast<uint8_t>(settings.page_length - settings.bottom_margin) < page.counter() + 8) {
            // The header is kept together on one page: with a page length of 60 and a bottom
            // margin of 4, a counter of 49 breaks because 49 + 8 exceeds 56.
            page.put("\f\r\n");
            page.counter() = 1;
        }
        while (page.counter() < settings.top_margin) {
            page.put("\r\n");
            ++page.counter();
        }
        page.counter() = static_cast<uint16_t>(page.counter() + 7);
    }
    const std::string margin = page.print() ? std::string(settings.left_margin, ' ') : std::string();
    const bool anonymous = h.attr2 & attr2_anonymous;
    char number[64];

    std::snprintf(number, sizeof number, "Board #%u  *  Message #%u: ", area, msg);
    std::string line = margin + number;
    for (const auto& tag : tags)
        if ((tag.extra ? h.attr2 : h.attr) & tag.bit)
            line += tag.text;
    page.put(line + "\r\n");

    line = margin + "To:   " + field(h.to.data(), h.to.size());
    if (address_lines) {
        std::snprintf(number, sizeof number, " (%u/%u)", h.dest_net, h.dest_node);
        line += number;
    }
    page.put(line + "\r\n");

    const std::string from = field(h.from.data(), h.from.size());
    line = margin + "From: " + (anonymous ? "*Anonymous* (" + from + ")" : from);
    if (address_lines) {
        std::snprintf(number, sizeof number, " (%u/%u)", h.orig_net, h.orig_node);
        line += number;
    }
    page.put(line + "\r\n");

    const std::string date = field(h.date.data(), h.date.size());
    page.put(margin + "On:   " + (anonymous ? date.substr(0, 9) : date) + "\r\n");
    const char* label = h.attr & attr_file ? "File: " : h.attr & attr_freq ? "FReq: " : h.attr & attr_update_rq ? "UReq: "
                                                                                                                : "Subj: ";
    page.put(margin + label + field(h.subject.data(), h.subject.size()) + "\r\n\r\n");
    if (page.print())
        page.printer_text(settings.after_header);
}

// Wraps the text to the line width and adds it line by line. A hidden kludge line is still taken
// from the text, but it uses no room on the page.
void text_lines(BgPage& page, const std::string& text, bool show_kludges)
{
    const PrintSettings& settings = page.settings;
    // Printed lines are held to 131 characters, and a configured width of 0 means 78, the width
    // used for files.
    int width = page.print() ? std::min<int>(settings.text_width, 131) : 78;
    if (width == 0)
        width = 78;
    const char* start = text.c_str();
    const char* cursor = start;
    std::string line;
    while (*cursor) {
        const char* before = cursor;
        wrap_next_line(width, show_kludges, cursor, line, start);
        if (cursor == before)
            break;
        if (show_kludges || !line.starts_with('\x01')) {
            if (page.print()) {
                if (static_cast<int>(settings.page_length) - static_cast<int>(settings.bottom_margin) < page.counter()) {
                    // With 60 lines and a bottom margin of 4, a counter of 56 still prints and 57
                    // breaks first. The difference is signed, so a margin larger than the page
                    // breaks before each line.
                    page.put("\f");
                    for (int i = 0; i < settings.top_margin; ++i)
                        page.put("\r\n");
                    page.counter() = settings.top_margin;
                }
                page.put(std::string(settings.left_margin, ' '));
            }
            page.put(line + "\r\n");
            if (page.print())
                ++page.counter();
        }
    }
}

}  // namespace

PrintSettings PrintSettings::from_config()
{
    // Filled by position: the values must stay in the order in which PrintSettings takes them.
    return {config.page_length,   config.top_margin,   config.bottom_margin, config.left_margin, config.text_width,
            config.before_header, config.after_header, config.after_text,    config.after_printing};
}

// Returns -1 when the text cannot be read or does not settle, 0 when the target does not open, and
// otherwise the line counter after the message. In file mode the counter comes back as it was
// given.
int format_message_bg(bool address_lines, bool show_kludges, int mode, uint16_t counter, uint16_t msg, uint16_t area,
                      const std::string& file_name, const MsgHeader& header, bool ansi_area,
                      const PrintSettings& settings)
{
    // A copy, since read_whole replaces it when the message has changed since the caller read its
    // header.
    MsgHeader h = header;
    std::string text;
    // Done before the target is opened, so an unreadable message does not create an empty file.
    if (!read_whole(area, msg, h, text, ansi_area))
        return -1;
    text.resize(std::min(text.size(), text.find('\0')));
    if (!show_kludges)
        strip_seen_by(text);
    trim_trailing_cr(text);
    // The plain text of an enciphered message is written only by the foreground export.
    const bool encrypted = find_in_text(512, "\r\x01" "ENCRYPTX\r", text) != std::string::npos;

    FormatTarget out;
    if (out.open(file_name) != FormatTarget::opened) {
        out.close();
        return 0;
    }
    BgPage page(mode, counter, settings);
    // An enciphered message still gets its header block; only the text gives way to the notice.
    header_block(page, address_lines, msg, area, h, out.size_at_open() > 0);
    if (encrypted)
        page.put("\r\nEncrypted message not printed.\r\n");
    else
        text_lines(page, text, show_kludges);
    if (page.print())
        page.printer_text(settings.after_text);
    out.write(page.bytes());
    out.close();
    return page.counter();
}
