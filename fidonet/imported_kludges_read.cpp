/*
 * Reads the address control lines of a message's text and overwrites the matching fields of its
 * header. For each kludge the first match is used, and a missing one leaves the header as it was.
 * The order matters: points and zones are set from FMPT, TOPT and INTL first, then the addresses
 * of MSGID and MSGTO are applied over them.
 */
#include "fidonet/import.h"

#include "core/config.h"
#include "core/net_address.h"
#include "core/parse_address.h"

#include <cstdlib>
#include <string_view>

namespace {

// The position just after the kludge name, or npos. at_line_start: only at a line start.
size_t kludge(const std::string& t, std::string_view name, bool at_line_start)
{
    size_t at = 0;
    while ((at = t.find(name, at)) != std::string::npos) {
        // A line starts at the first character or after a CR; imported_text_process has removed
        // the LFs before it calls this.
        if (!at_line_start || at == 0 || t[at - 1] == '\r')
            return at + name.size();
        // A match inside a line is passed over, and the search goes on one character later.
        ++at;
    }
    return std::string::npos;
}

// The rest of the line.
std::string line_from(const std::string& t, size_t at)
{
    const size_t eol = t.find('\r', at);
    return t.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
}

}  // namespace

void imported_kludges_read(ImportedMessage& m)
{
    MsgHeader& h = m.header;
    const std::string& t = m.text;

    if (size_t at = kludge(t, "\x01" "FMPT ", false); at != std::string::npos)
        h.orig_point = static_cast<uint16_t>(std::strtoul(line_from(t, at).c_str(), nullptr, 10));

    if (size_t at = kludge(t, "\x01" "TOPT ", false); at != std::string::npos)
        h.dest_point = static_cast<uint16_t>(std::strtoul(line_from(t, at).c_str(), nullptr, 10));

    if (size_t at = kludge(t, "\x01" "INTL ", false); at != std::string::npos) {
        // INTL destination origin: the zones of the two addresses.
        const std::string line = line_from(t, at);
        // strtoul stops at the colon: "2:10/1 1:20/3" gives destination zone 2, then origin zone 1
        // from position 7. A zone of 0, also the result when there is no number, leaves the
        // header's zone alone.
        const auto dest_zone = static_cast<uint16_t>(std::strtoul(line.c_str(), nullptr, 10));
        if (dest_zone != 0)
            h.dest_zone = dest_zone;
        const size_t blank = line.find(' ');
        const size_t second = blank == std::string::npos ? blank : line.find_first_not_of(' ', blank);
        if (second != std::string::npos) {
            const auto zone = static_cast<uint16_t>(std::strtoul(line.c_str() + second, nullptr, 10));
            if (zone != 0)
                h.orig_zone = zone;
        }
    }

    if (size_t at = kludge(t, "\x01" "MSGID: ", true); at != std::string::npos) {
        const std::string line = line_from(t, at);
        const char* cursor = line.c_str();
        NetAddress a;
        // An address that does not parse (a result other than 0) changes nothing in the header.
        if (parse_address(cursor, a, &config.addresses) == 0) {
            header_set_origin(h, a);
        }
    }

    if (size_t at = kludge(t, "\x01" "MSGTO: ", false); at != std::string::npos) {
        const std::string line = line_from(t, at);
        const char* cursor = line.c_str();
        NetAddress a;
        if (parse_address(cursor, a, &config.addresses) == 0) {
            header_set_destination(h, a);
        }
    }
}
