/*
 * Splits the text at its separators, where each separator tells what the piece before it was, then
 * converts the pieces to numbers and fills gaps from the defaults. In "2:5020/1042.3@fidonet" the
 * colon makes 2 the zone, the slash 5020 the net, the full stop 1042 the node, and the "@" 3 the
 * point and the start of the domain.
 */
#include "core/parse_address.h"

#include "core/text_clean.h"

#include <cstring>
#include <string_view>

namespace {

bool is_separator(char c)
{
    return c == '#' || c == ':' || c == '/' || c == '.' || c == '@' || c == '\r' || c == '\t' ||
           c == ' ';
}

// The domain runs from its first non-blank to the first blank, "#", CR or full stop (a
// tab or line feed ends it too), without trailing blanks, at most 36 characters.
std::optional<std::string> domain_piece(const char* at)
{
    while (*at == ' ' || *at == '\t')
        ++at;
    const char* end = at;
    while (*end && !std::strchr(" \t#\r\n.", *end))
        ++end;
    std::string domain(at, static_cast<size_t>(end - at));
    strip_trailing_blanks(domain);
    if (domain.size() > 36)
        domain.resize(36);
    if (domain.empty())
        return std::nullopt;
    return domain;
}

uint16_t number_of(const std::optional<std::string_view>& piece)
{
    // A missing piece gives 0, and only the low 16 bits of a number are kept.
    return piece ? static_cast<uint16_t>(text_atoi(*piece)) : 0;
}

}  // namespace

int parse_address(const char*& cursor, NetAddress& result, const std::vector<NodeAddress>* defaults)
{
    result.domain.reset();
    if (!cursor || !*cursor)
        return -1;
    const char* p = cursor;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* start = p;

    std::optional<std::string_view> zone, net, node, point;
    const char* domain_at = nullptr;
    char previous = 0;
    for (;;) {
        const char* piece_start = p;
        while (*p && !is_separator(*p))
            ++p;
        std::string_view piece(piece_start, static_cast<size_t>(p - piece_start));
        const char separator = *p;
        // The terminating NUL is not stepped over, so cursor never leaves the text.
        if (separator)
            ++p;
        bool stop = false;
        switch (separator) {
        case ':':
            zone = piece;
            break;
        case '/':
            net = piece;
            break;
        case '.':
            if (previous == '@') {
                // A full stop inside an "@" domain ends the address; the domain is kept
                // up to it ("othernet.ftn" is the domain othernet).
                while (*p == ' ' || *p == '\t')
                    ++p;
                stop = true;
            } else {
                node = piece;
            }
            break;
        case '@':
            // A full stop before the "@" means the node is already stored and this piece is the
            // point.
            if (previous == '.')
                point = piece;
            else
                node = piece;
            domain_at = p;
            break;
        case '#':
            // In "fido.net#1:2/3" the domain starts before the full stop, so the saved start is
            // used; domain_piece then keeps "fido", and the node "fido" stored at the full stop is
            // replaced by 3.
            domain_at = previous == '.' ? start : piece_start;
            break;
        default:  // blank, tab, CR or the end of the text
            if (previous == '.')
                point = piece;
            else if (previous != '@')
                node = piece;
            stop = true;
            break;
        }
        if (stop)
            break;
        previous = separator;
    }
    cursor = p;

    // A lone word counts only if it is a number. text_atoi gives 0 for both "0" and junk, so the
    // first character tells them apart; "all" returns here with the numbers in result untouched,
    // though cursor has moved.
    if (!zone && !net && !point && !domain_at) {
        const bool node_is_number = node && !node->empty() &&
                                    (text_atoi(*node) != 0 || (*node)[0] == '0');
        if (!node_is_number)
            return -1;
    }

    if (domain_at)
        result.domain = domain_piece(domain_at);
    result.zone = number_of(zone);
    result.net = number_of(net);
    result.node = number_of(node);
    result.point = number_of(point);

    if (defaults && !defaults->empty()) {
        const std::vector<NodeAddress>& list = *defaults;
        // The net comes first because the zone is looked up by net, and the domain by both.
        if (result.net == 0)
            result.net = list.front().net;
        if (result.zone == 0) {
            result.zone = list.front().zone;
            // The first own address in the same net gives the zone; with 1:100 and 2:200 as
            // defaults, "200/7" gets zone 2. With no such net the first address's zone stays.
            for (const NodeAddress& entry : list)
                if (entry.net == result.net) {
                    result.zone = entry.zone;
                    break;
                }
        }
        if (!result.domain) {
            std::string domain = list.front().domain;
            // The latest entry of the same zone wins, up to the first one in the same net. With
            // 2:100 in a, 2:200 in b and 2:300 in c, net 200 gets b, while an unlisted net in zone
            // 2 gets c.
            for (size_t i = 0; i < list.size(); ++i) {
                if (i > 0 && list[i].zone == result.zone)
                    domain = list[i].domain;
                if (list[i].net == result.net)
                    break;
            }
            if (!domain.empty())
                result.domain = domain;
        }
    }
    // The node has no default, and a point of 0 is accepted.
    if (result.zone == 0 || result.net == 0 || result.node == 0 || !result.domain)
        return -1;
    return 0;
}
