/*
 * Converts a message text to UTF-8 when its charset differs from the active code page. The charset
 * is the one the text declares or, if guessing is configured, UTF-8 for a text with multibyte
 * sequences. When no conversion takes place, the result is false and set is null.
 */
#include "reader/message_display.h"

#include "base/text_charset.h"
#include "core/config.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

#include <algorithm>

bool text_to_unicode(std::string& text)
{
    const CharsetId* set = nullptr;
    return text_to_unicode(text, set);
}

bool text_to_unicode(std::string& text, const CharsetId*& set)
{
    set = text_declared_charset(text);
    if (!set) {
        if (!config.utf8_guess || !utf8_with_multibyte(text))
            return false;
        set = charset_find("UTF-8");
    }
    // A code page of 0 is treated as 437.
    const int active = codepage_get() == 0 ? 437 : codepage_get();
    if (set->seven_bit || set->codepage == active) {
        set = nullptr;
        return false;
    }
    if (!set->multibyte) {
        // A single-byte text loses its soft returns on screen, as every text of the code
        // page does.
        text.erase(std::remove(text.begin(), text.end(), '\x8d'), text.end());
    }
    std::string utf8;
    if (!charset_to_utf8(text, *set, utf8)) {
        set = nullptr;
        return false;
    }
    text = std::move(utf8);
    return true;
}
