#include "reader/msg_view.h"

#include "core/area_record.h"
#include "core/config.h"
#include "platform/clock.h"
#include "platform/console_write.h"
#include "platform/screen.h"
#include "platform/teletype.h"
#include "platform/utf8.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/screen.h"

namespace {

void tty(const std::string& text)
{
    console_write(text.data(), text.size());
}

// A UTF-8 line with every character one byte (those outside ASCII as 0x80), so that the
// line classes count characters: a quote's ">" stands within its first six.
std::string one_unit_per_character(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size();)
        out += utf8_next(line, i) < 0x80 ? line[i - 1] : '\x80';
    return out;
}

// The colours of the line's class, or false for the text colours.
bool class_colors(const std::string& line, int& fore, int& back)
{
    if (config.no_hilite)
        return false;
    if (!line.empty() && line[0] == '\x01') {
        fore = config.kludge_fore, back = config.kludge_back;
        return true;
    }
    if (is_quote_line(line)) {
        fore = config.quote_fore, back = config.quote_back;
        return true;
    }
    if (current_area_rec && (current_area_rec->attributes & area_echo)) {
        if (line.compare(0, 11, " * Origin: ") == 0) {
            fore = config.orig_fore, back = config.orig_back;
            return true;
        }
        if (line.compare(0, 4, "--- ") == 0 || line == "---") {
            fore = config.tear_fore, back = config.tear_back;
            return true;
        }
    }
    return false;
}

}  // namespace

void view_put_line(const std::string& line, const std::string& expanded, bool translated, int row, bool utf8)
{
    int fore = config.text_fore, back = config.text_back;
    const bool colored = class_colors(utf8 ? one_unit_per_character(line) : line, fore, back);
    if (!translated && !slow_output) {
        const int attr = (back << 4 | fore) & 0xFF;
        if (utf8)
            screen_put_utf8(0, row - 1, line, static_cast<uint8_t>(attr), screen_cols());
        else
            scr_puts_attr(1, row, line.c_str(), attr);
        return;
    }
    // Through the teletype, so that the escape sequences of the caret codes act.
    screen_set_cursor(0, row - 1);
    if (translated && colored)
        tty(ansi_color_seq(fore, back));
    const std::string& out = translated ? expanded : line;
    // A line of a UTF-8 text goes to the teletype as UTF-8.
    const auto write = utf8 ? teletype_write_utf8 : console_write;
    if (slow_output) {
        for (char c : out) {
            write(&c, 1);
            screen_present();
            clock_sleep_ms(100);
        }
        slow_output = false;
    } else {
        write(out.data(), out.size());
    }
    if (translated)
        tty(ansi_color_seq(config.text_fore, config.text_back));
}
