/*
 * Finds a field by skipping blanks and words in turn; the result is a view into line and lives no
 * longer than its text.
 */
#include "uucode/b7d.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

}

std::string_view line_field(std::string_view line, int index, bool to_end)
{
    std::size_t pos = 0;
    for (int field = 1;; ++field) {
        while (pos < line.size() && is_blank(line[pos]))
            ++pos;
        if (pos == line.size())
            return std::string_view();
        std::size_t end = pos;
        while (end < line.size() && !is_blank(line[end]))
            ++end;
        // Field 3 of "begin 644 my file" is "my", or "my file" with to_end.
        if (field == index)
            return to_end ? line.substr(pos) : line.substr(pos, end - pos);
        pos = end;
    }
}
