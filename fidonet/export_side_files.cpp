/*
 * Turns a message's subject into the lines of a side file: its blank-separated words for a file
 * request, the result of attach_lines for a file attach.
 */
#include "fidonet/export.h"

#include <cstring>
#include <sstream>

std::vector<std::string> side_file_lines(const MsgHeader& header, const Destination& to, std::string& name)
{
    const std::string subject(header.subject.data(), strnlen(header.subject.data(), header.subject.size()));
    // Tested first, so a message with both bits set gives only the REQ lines.
    if (header.attr & attr_freq) {
        std::vector<std::string> words;
        std::istringstream in(subject);
        std::string word;
        while (in >> word)
            words.push_back(word);
        name = outbound_name(to, "REQ", false);
        return words;
    }
    if (header.attr & attr_file) {
        name = outbound_name(to, "FLO", true);
        return attach_lines(subject);
    }
    name.clear();
    return {};
}
