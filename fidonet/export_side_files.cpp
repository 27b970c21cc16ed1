/*
 * Adds the words of a file request, or the attach_lines of a file attach, to the node's list; a
 * message with neither attribute writes nothing.
 */
#include "fidonet/export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

int append_lines(const std::string& name, const std::vector<std::string>& lines)
{
    File list;
    if (int err = list.open(name, FileAccess::read_write, FileShare::deny_write, file_create))
        return err;
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    // Written at the end of the list, so lines from earlier messages stay; a short write gives
    // EIO.
    if (list.seek(0, SEEK_END) < 0 || list.write(out.data(), out.size()) != static_cast<int64_t>(out.size()))
        return EIO;
    return 0;
}

}  // namespace

int export_side_files(const MsgHeader& header, const Destination& to)
{
    // A subject that fills its array may have no NUL, so strnlen stops at the array's size.
    const std::string subject(header.subject.data(), strnlen(header.subject.data(), header.subject.size()));
    // A request comes first: with attr_freq set, attr_file is not looked at.
    if (header.attr & attr_freq) {
        std::vector<std::string> words;
        std::istringstream in(subject);
        std::string word;
        while (in >> word)
            words.push_back(word);
        return append_lines(outbound_name(to, "REQ", false), words);
    }
    if (header.attr & attr_file)
        return append_lines(outbound_name(to, "FLO", true), attach_lines(subject));
    return 0;
}
