/*
 * Loads an area's twit file into twit_list, one entry a line: a name with "_" for blanks, flag
 * letters, then an optional expiry time. twit_load empties the old list first and hands each line
 * to parse_line. Entries past their expiry are left out, and the file is then rewritten through
 * twit_save.
 */
#include "reader/twit_list.h"

#include "core/text_clean.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "ui/read_line.h"

#include <cstring>
#include <new>

namespace {

// One line as read_line gives it (its line end as LF); false for a line that is passed over.
bool parse_line(const char* line, TwitEntry& entry)
{
    const char* blank = std::strchr(line, ' ');
    if (!blank)
        return false;
    const char* rest = blank;
    while (*rest == ' ')
        ++rest;
    if (*rest == '\0')
        return false;
    // At least one letter that says what to compare is needed; K or N alone does not make an
    // entry.
    if (!std::strpbrk(rest, "SAFT"))
        return false;

    entry.expiry = 0;
    if (const char* next = std::strchr(rest, ' ')) {
        while (*next == ' ')
            ++next;
        entry.expiry = text_atoi(next);
    }
    // "John_Doe FT 0" gives the text "John Doe", twit_from and twit_to, and expiry 0.
    entry.text.assign(line, static_cast<size_t>(blank - line));
    for (char& c : entry.text)
        if (c == '_')
            c = ' ';
    entry.flags = 0;
    for (const char* p = rest; *p; ++p) {
        switch (*p) {
        case 'F': entry.flags |= twit_from; break;
        case 'T': entry.flags |= twit_to; break;
        case 'S': entry.flags |= twit_subject; break;
        case 'K': entry.flags |= twit_kill; break;
        case 'N': entry.flags |= twit_no_import; break;
        case 'A': entry.flags |= twit_address; break;
        default: break;
        }
    }
    return true;
}

}  // namespace

void twit_load(uint16_t area)
{
    twit_free();
    File file;
    if (file.open(twit_file_name(area), FileAccess::read, FileShare::deny_none) != 0)
        return;
    const int64_t now = clock_wall_seconds();
    bool expired = false;
    bool complete = true;
    char line[132];
    while (read_line(sizeof line, file, line)) {
        TwitEntry entry;
        if (!parse_line(line, entry))
            continue;
        // Expiry 0 means no end; an entry that expires this very second still counts.
        if (entry.expiry != 0 && entry.expiry < now) {
            expired = true;
            continue;
        }
        try {
            twit_list.push_back(std::move(entry));
        } catch (const std::bad_alloc&) {
            // The entries read so far stay; without the rest the file must not be rewritten.
            complete = false;
            break;
        }
    }
    // Closed before twit_save, which removes the file of this name and makes it again.
    file.close();
    if (expired && complete)
        twit_save(area);
}
