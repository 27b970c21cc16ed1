/*
 * Cuts a line at its \x01 bytes into from, to, subject, area and the match-any mark, in that
 * order; fields missing at the end keep their defaults, the area being empty.
 */
#include "maint/kill_junk.h"

#include <algorithm>

KillRequest kill_parse_line(const std::string& line)
{
    KillRequest r;
    r.area.clear();
    std::string* const fields[] = {&r.from, &r.to, &r.subject, &r.area};
    const size_t limits[] = {35, 35, 63, 4};
    size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        if (start > line.size())
            break;
        const size_t end = std::min(line.find('\x01', start), line.size());
        const std::string field = line.substr(start, end - start);
        if (i < 4)
            *fields[i] = field.substr(0, limits[i]);
        else
            r.match_any = !field.empty() && field[0] == 7;
        // After the last field this lies past the end and stops the loop; after a trailing \x01 it
        // equals the size and gives one more, empty field.
        start = end + 1;
    }
    return r;
}
