#include "reader/subtopic_list.h"

#include "platform/file.h"
#include "platform/file_remove.h"
#include "ui/message_box.h"

void subtopic_save(uint16_t area)
{
    status_box(" Writing subtopics ");
    const std::string name = subtopic_file_name(area);
    file_remove(name);
    std::string out;
    for (const SubtopicEntry& entry : subtopic_list) {
        if (entry.text.empty())
            continue;
        // The text ends at its first blank in the file, and a line end would start a line
        // of its own.
        for (char c : entry.text)
            out.push_back(c == ' ' || c == '\r' || c == '\n' ? '_' : c);
        out.push_back(' ');
        if (entry.flags & subtopic_see)
            out.push_back('S');
        if (entry.flags & subtopic_kill)
            out.push_back('K');
        out += "\r\n";
    }
    if (!out.empty()) {
        File file;
        if (file.open(name, FileAccess::write, FileShare::deny_write, file_create | file_truncate) == 0 &&
            file.write(out.data(), out.size()) != static_cast<int64_t>(out.size())) {
            file.close();
            file_remove(name);
        }
    }
    status_close();
}
