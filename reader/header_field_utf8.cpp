/*
 * Converts a raw header field to UTF-8 for display, choosing a character set when the given one is
 * missing or does not fit.
 */
#include "reader/message_display.h"

#include "core/charset_ids.h"
#include "core/config.h"
#include "platform/charset.h"
#include "platform/utf8.h"

std::string header_field_utf8(std::string_view bytes, const CharsetId* set)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    const bool utf8 = utf8_with_multibyte(bytes);
    // A multi-byte set is dropped when the bytes fail the UTF-8 test, and the choice below applies
    // instead.
    if (set && set->multibyte && !utf8)
        set = nullptr;
    if (!set)
        set = utf8 && config.utf8_guess ? charset_find("UTF-8") : charset_of_screen();
    std::string out;
    if (!set || !charset_to_utf8(bytes, *set, out))
        out = utf8_sanitise(bytes);
    return out;
}

std::string header_field_column(std::string_view bytes, const CharsetId* set, size_t columns, bool pad)
{
    return utf8_fit(header_field_utf8(bytes, set), columns, pad);
}
