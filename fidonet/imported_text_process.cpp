#include "fidonet/import.h"

#include "base/text_charset.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace {

// The longest AREA tag kept: the longest area name the export writes.
constexpr size_t area_tag_max = 133;

bool starts_with_any_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

std::string trim_blanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// Empties every line that starts with ^AEID: (the line stays, as an empty line).
void empty_eid_lines(std::string& t)
{
    size_t line = 0;
    while (line < t.size()) {
        size_t eol = t.find('\r', line);
        if (t.compare(line, 5, "\x01" "EID:") == 0) {
            const size_t stop = eol == std::string::npos ? t.size() : eol;
            t.erase(line, stop - line);
            eol = line;
        }
        if (eol == std::string::npos)
            break;
        line = eol + 1;
    }
}

// After the last origin line: SEEN-BY lines go; PATH lines stay.
void remove_seen_by(std::string& t)
{
    const size_t origin = t.rfind("\r * Origin:");
    if (origin == std::string::npos)
        return;
    const size_t plain = t.find("\rSEEN-BY:", origin + 1);
    const size_t kludge = t.find("\r\x01SEEN-BY:", origin + 1);
    const size_t seen = std::min(plain, kludge);
    if (seen == std::string::npos)
        return;
    const size_t path = t.find("\r\x01PATH:", origin + 1);
    if (path == std::string::npos)
        t.resize(seen + 1);
    else if (path > seen)
        t.erase(seen + 1, path - seen);
}

}  // namespace

void imported_text_process(ImportedMessage& m)
{
    std::string& t = m.text;
    // 0x8D is a soft return only where the text's set has no character there: in CP866
    // it is "Н", in CP437 "ì", in UTF-8 part of characters ("č" is C4 8D).
    const bool keep_8d = text_keeps_8d(t);
    std::erase_if(t, [keep_8d](char c) {
        return c == '\n' || (!keep_8d && static_cast<unsigned char>(c) == 0x8d);
    });

    if (starts_with_any_case(t, "AREA:")) {
        const size_t eol = t.find('\r');
        const std::string_view rest =
            std::string_view(t).substr(5, eol == std::string::npos ? std::string::npos : eol - 5);
        m.area_tag = trim_blanks(rest).substr(0, area_tag_max);
        size_t start = eol == std::string::npos ? t.size() : eol;
        while (start < t.size() && t[start] == '\r')
            ++start;
        t.erase(0, start);
        m.echo = true;
    }

    if (m.echo) {
        empty_eid_lines(t);
        const size_t first = t.find_first_not_of('\r');
        t.erase(0, first == std::string::npos ? t.size() : first);
        if (t.compare(0, 11, " * Origin: ") == 0)
            t.clear();
        remove_seen_by(t);
        if (!t.empty() && t.back() != '\r')
            t.push_back('\r');
        m.header.attr |= attr_orphan;  // marks imported echomail, never exported again
    }

    imported_kludges_read(m);

    while (t.size() >= 2 && t[t.size() - 1] == '\r' && t[t.size() - 2] == '\r')
        t.pop_back();
    m.header.text_length = static_cast<uint16_t>(std::min<size_t>(t.size(), 0xffff));
    m.header.attr2 = m.echo ? attr2_echo : attr2_net;
    m.header.attr &= static_cast<uint16_t>(~attr_local);
}
