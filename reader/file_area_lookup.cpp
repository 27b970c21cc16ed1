/*
 * Searches the configured list for the current area and takes the directory from the first line
 * whose name matches. assoc_dir changes only on a match, so after a failure it still holds the
 * directory found before.
 */
#include "reader/file_area_lookup.h"

#include "core/area_record.h"
#include "core/config.h"
#include "core/text_clean.h"
#include "platform/file.h"
#include "ui/message_box.h"
#include "ui/read_line.h"

#include <cstring>
#include <string_view>

namespace {

// The next blank-separated word at cursor, which moves past it; empty at the end.
std::string_view next_word(std::string_view& cursor)
{
    size_t start = 0;
    while (start < cursor.size() && (cursor[start] == ' ' || cursor[start] == '\t'))
        ++start;
    size_t end = start;
    while (end < cursor.size() && cursor[end] != ' ' && cursor[end] != '\t')
        ++end;
    const std::string_view word = cursor.substr(start, end - start);
    // The separator after the word stays in cursor; the next call skips it.
    cursor.remove_prefix(end);
    return word;
}

}  // namespace

bool file_area_lookup()
{
    if (!config.fl_search || config.fl_search->empty()) {
        error_box(" FLSEARCH not defined ");
        status_wait();
        return false;
    }
    File file;
    if (file.open(*config.fl_search, FileAccess::read, FileShare::deny_none) != 0) {
        error_box(" Can't open flsearch file ");
        status_wait();
        return false;
    }
    // Without an area record the name is empty and no line can match, as lines without a name are
    // skipped.
    const std::string area_name = current_area_rec ? current_area_rec->name : std::string();
    char buffer[256];
    while (read_line(sizeof buffer, file, buffer)) {
        if (buffer[0] == '\r' || buffer[0] == '\n' || buffer[0] == ';')
            continue;
        std::string line(buffer);
        strip_line_end(line);
        std::string_view cursor(line);
        // This view points into line, so it has to be copied to assoc_dir before line goes.
        const std::string_view dir = next_word(cursor).substr(0, 78);
        next_word(cursor);
        std::string name(next_word(cursor).substr(0, 46));
        if (dir.empty() || name.empty())
            continue;
        // "My_Area" in the list stands for the area "My Area".
        for (char& c : name)
            if (c == '_')
                c = ' ';
        if (!text_equal_any_case(name, area_name))
            continue;
        assoc_dir = dir;
        // A directory written the Linux way ends in "/" and needs no backslash.
        if (assoc_dir.back() != '\\' && assoc_dir.back() != '/')
            assoc_dir += '\\';
        return true;
    }
    // An area not in the list is reported by the result alone, without a box.
    return false;
}
