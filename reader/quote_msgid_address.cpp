#include "reader/format_steps.h"

#include "base/current_header.h"
#include "core/text_clean.h"
#include "reader/reader_state.h"

#include <cstdint>

namespace {

constexpr size_t domain_max = 36;

// The text up to the first of the stop characters (or all of it), and the rest behind
// that character. False when none of them is there.
bool take_until(std::string_view& rest, std::string_view stops, std::string_view& piece)
{
    const size_t at = rest.find_first_of(stops);
    if (at == std::string_view::npos)
        return false;
    piece = rest.substr(0, at);
    rest.remove_prefix(at + 1);
    return true;
}

// A number of the address; one that does not fit its 16 bits counts as missing.
bool number(std::string_view text, uint16_t& value)
{
    const int64_t n = text_atoi(text);
    if (n < 0 || n > UINT16_MAX)
        return false;
    value = static_cast<uint16_t>(n);
    return true;
}

}  // namespace

void quote_msgid_address(std::string_view value)
{
    MsgHeader& h = current_header;
    std::string_view rest = value;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    bool hashed = false;
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        orig_domain = std::string(rest.substr(0, std::min(hash, domain_max)));
        rest.remove_prefix(hash + 1);
        hashed = true;
        // "domain#name@zone:net/node": the part before the "@" is not an address.
        const size_t word_end = rest.find(' ');
        const size_t at = rest.find('@');
        if (at != std::string_view::npos && at < word_end)
            rest.remove_prefix(at + 1);
    }
    // The address is the first word; a "." or "@" in the serial number behind it is no
    // part of it.
    const std::string_view address = rest.substr(0, rest.find(' '));
    const bool has_point = address.find('.') != std::string_view::npos;
    const bool has_domain = address.find('@') != std::string_view::npos;

    std::string_view piece;
    if (!take_until(rest, ":", piece) || !number(piece, h.orig_zone))
        return;
    if (!take_until(rest, "/", piece) || !number(piece, h.orig_net))
        return;
    if (!take_until(rest, has_point ? "." : has_domain ? "@" : " ", piece)) {
        // The node may end the value.
        if (has_point || has_domain || rest.empty())
            return;
        piece = rest;
        rest = {};
    }
    if (!number(piece, h.orig_node))
        return;
    if (has_point) {
        std::string_view point = rest.substr(0, rest.find_first_of("@ "));
        const int64_t p = text_atoi(point);
        if (p != 0 && p < 65536)
            h.orig_point = static_cast<uint16_t>(p);
        rest.remove_prefix(point.size());
        if (!rest.empty() && rest.front() == '@')
            rest.remove_prefix(1);
        else
            rest = {};
    }
    if (has_domain && !hashed) {
        const std::string_view domain = rest.substr(0, rest.find_first_of(" \r"));
        if (!domain.empty())
            orig_domain = std::string(domain.substr(0, domain_max));
    }
}
