#include "reader/message_display.h"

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

}  // namespace

void wrap_next_line(int width, bool show, const char*& cursor, std::string& line, const char* text_start)
{
    line.clear();
    if (!cursor)
        return;
    const char* p = cursor;
    bool line_start = p == text_start || (p > text_start && p[-1] == '\r');
    size_t last_blank = std::string::npos;  // its index in line
    const char* after_blank = nullptr;      // where the text goes on behind it
    const size_t full = width > 0 ? static_cast<size_t>(width) : 0;

    while (*p && line.size() < full) {
        const char c = *p;
        if (c == '\r') {
            ++p;
            cursor = p;
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            return;
        }
        if (c == '\n' || c == soft_cr) {
            ++p;
            continue;
        }
        if (c == '\x01' && line_start && line.empty() && !show) {
            p = skip_kludge(p);
            line_start = p[-1] == '\r';
            continue;
        }
        line_start = false;
        if (c == ' ') {
            last_blank = line.size();
            after_blank = p + 1;
        }
        line += c;
        ++p;
    }

    if (line.size() >= full && *p) {
        // Soft line ends of old software do not count as characters.
        const char* next = p;
        while (*next == '\n' || *next == soft_cr)
            ++next;
        if (*next == ' ') {
            while (*next == ' ' || *next == '\n' || *next == soft_cr)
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
