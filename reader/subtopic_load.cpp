/*
 * Fills subtopic_list from the area's file, taking the text before the first blank of a line and
 * the flag letters after it. The old list is freed first, so an area whose file cannot be opened
 * ends up with an empty list.
 */
#include "reader/subtopic_list.h"

#include "platform/file.h"
#include "ui/message_box.h"
#include "ui/read_line.h"

#include <cstring>
#include <new>

void subtopic_load(uint16_t area)
{
    subtopic_free();
    File file;
    if (file.open(subtopic_file_name(area), FileAccess::read, FileShare::deny_none) != 0)
        return;
    status_box(" Reading subtopics ");
    char line[132];
    while (read_line(sizeof line, file, line)) {
        // The line end counts as something after the blank: an entry without flags is
        // written as its text and a blank.
        const char* blank = std::strchr(line, ' ');
        if (!blank)
            continue;
        const char* rest = blank;
        while (*rest == ' ')
            ++rest;
        if (*rest == '\0')
            continue;
        SubtopicEntry entry;
        entry.text.assign(line, static_cast<size_t>(blank - line));
        // Only the part after the blank is searched, so a K or S inside the text sets no flag.
        if (std::strchr(rest, 'K'))
            entry.flags |= subtopic_kill;
        if (std::strchr(rest, 'S'))
            entry.flags |= subtopic_see;
        try {
            subtopic_list.push_back(std::move(entry));
        } catch (const std::bad_alloc&) {
            // Out of memory, the entries read so far are kept.
            break;
        }
    }
    file.close();
    status_close();
}
