#include "reader/twit_list.h"

#include "platform/file.h"
#include "platform/file_remove.h"

#include <string>

namespace {

void append_line(std::string& out, const TwitEntry& entry)
{
    // A line end inside a name from a message header would start a line of its own, an
    // entry nobody made; it is written like a blank.
    for (char c : entry.text)
        out.push_back(c == ' ' || c == '\r' || c == '\n' ? '_' : c);
    out.push_back(' ');
    static const struct {
        uint8_t flag;
        char letter;
    } letters[] = {{twit_from, 'F'},      {twit_to, 'T'},      {twit_kill, 'K'},
                   {twit_no_import, 'N'}, {twit_address, 'A'}, {twit_subject, 'S'}};
    for (const auto& l : letters)
        if (entry.flags & l.flag)
            out.push_back(l.letter);
    out += " " + std::to_string(entry.expiry) + "\r\n";
}

}  // namespace

void twit_save(uint16_t area)
{
    const std::string name = twit_file_name(area);
    file_remove(name);
    if (twit_list.empty())
        return;
    std::string out;
    for (const TwitEntry& entry : twit_list)
        if (!entry.text.empty())
            append_line(out, entry);
    if (out.empty())
        return;
    File file;
    // A file that cannot be made leaves the list in memory; nothing is said.
    if (file.open(name, FileAccess::write, FileShare::deny_write, file_create | file_truncate) != 0)
        return;
    if (file.write(out.data(), out.size()) != static_cast<int64_t>(out.size())) {
        file.close();
        file_remove(name);
    }
}
