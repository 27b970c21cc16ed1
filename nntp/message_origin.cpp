#include "nntp/article.h"

#include "core/area_record.h"
#include "core/charset_ids.h"
#include "core/parse_address.h"
#include "base/text_charset.h"
#include "platform/charset.h"
#include "platform/utf8.h"
#include "reader/command_loop.h"

NetAddress message_origin(const NntpGroup& group, const MsgHeader& header, std::string_view text)
{
    NetAddress a;
    a.zone = header.orig_zone;
    a.net = header.orig_net;
    a.node = header.orig_node;
    a.point = header.orig_point;
    std::string found = kludge_value(text, "MSGID:", 80);
    if (found.empty() && (group.attributes & (area_echo | area_alt_echo)))
        origin_line_address(text, found);
    if (!found.empty()) {
        // A text that is no address leaves the header's numbers as they are.
        NetAddress parsed = a;
        const char* cursor = found.c_str();
        parse_address(cursor, parsed, nullptr);
        if (parsed.zone != 0 || parsed.net != 0 || parsed.node != 0)
            a = parsed;
    }
    return a;
}

const CharsetId& stored_text_charset(std::string_view text)
{
    if (const CharsetId* set = text_declared_charset(text))
        return *set;
    static const CharsetId& utf8 = *charset_find("UTF-8");
    static const CharsetId& pc = *charset_find("CP437");
    return utf8_with_multibyte(text) ? utf8 : pc;
}

bool charset_keeps_8d(const CharsetId& set)
{
    if (set.multibyte)
        return true;
    if (set.codepage != 0 || set.seven_bit)
        return false;
    std::string utf8;
    if (!charset_to_utf8("\x8d", set, utf8))
        return false;
    size_t i = 0;
    return glyph_printable(utf8_next(utf8, i));
}
