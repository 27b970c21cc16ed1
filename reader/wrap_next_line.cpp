#include "reader/message_display.h"

#include "platform/charset.h"
#include "platform/utf8.h"

#include <cstring>

namespace {

constexpr size_t kludge_skip_max = 128;
constexpr char soft_cr = '\x8d';

// Passes over a kludge line at p (its ^A) up to and including its CR. A line longer than
// the skip limit loses only its first part; the rest is shown as text.
const char* skip_kludge(const char* p)
{
    size_t n = 0;
    while (*p && *p != '\r' && n < kludge_skip_max)
        ++p, ++n;
    if (*p == '\r')
        ++p;
    return p;
}

// The bytes and screen columns of the character at p.
void measure(const char* p, bool utf8, size_t& bytes, int& columns)
{
    bytes = 1;
    columns = 1;
    if (!utf8 || static_cast<unsigned char>(*p) < 0x80)
        return;
    const std::string_view head(p, strnlen(p, 4));
    size_t i = 0;
    const char32_t ch = utf8_next(head, i);
    bytes = i;
    columns = glyph_columns(ch);
}

}  // namespace

void wrap_next_line(int width, bool show, const char*& cursor, std::string& line, const char* text_start, bool utf8,
                    bool keep_8d)
{
    line.clear();
    if (!cursor)
        return;
    const char* p = cursor;
    bool line_start = p == text_start || (p > text_start && p[-1] == '\r');
    size_t last_blank = std::string::npos;  // its index in line
    const char* after_blank = nullptr;      // where the text goes on behind it
    const size_t full = width > 0 ? static_cast<size_t>(width) : 0;
    size_t columns = 0;
    // Soft line ends of old software do not count as characters; in UTF-8 the byte 0x8D
    // is part of a character, in CP866 a letter.
    const bool soft_returns = !utf8 && !keep_8d;
    const auto passed_over = [soft_returns](char c) { return c == '\n' || (c == soft_cr && soft_returns); };

    while (*p && columns < full) {
        const char c = *p;
        if (c == '\r') {
            ++p;
            cursor = p;
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            return;
        }
        if (passed_over(c)) {
            ++p;
            continue;
        }
        if (c == '\x01' && line_start && line.empty() && !show) {
            p = skip_kludge(p);
            line_start = p[-1] == '\r';
            continue;
        }
        size_t bytes;
        int wide;
        measure(p, utf8, bytes, wide);
        if (columns + wide > full)
            break;  // a wide character that no longer fits starts the next line
        line_start = false;
        if (c == ' ') {
            last_blank = line.size();
            after_blank = p + 1;
        }
        line.append(p, bytes);
        p += bytes;
        columns += wide;
        // A combining mark belongs to the character before it, even on a full line.
        while (utf8 && columns >= full && *p) {
            measure(p, utf8, bytes, wide);
            if (wide != 0)
                break;
            line.append(p, bytes);
            p += bytes;
        }
    }

    if (*p && (columns >= full || utf8)) {
        const char* next = p;
        while (passed_over(*next))
            ++next;
        if (*next == ' ') {
            while (*next == ' ' || passed_over(*next))
                ++next;
            // A full line whose trailing blanks run up to its CR ends with that CR.
            if (*next == '\r')
                ++next;
            p = next;
        } else if (*next == '\r') {
            // A line exactly as wide as the screen ends at its own CR, not one line later.
            p = next + 1;
        } else if (*next && last_blank != std::string::npos) {
            line.resize(last_blank);
            p = after_blank;
        }
    }
    cursor = p;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}
