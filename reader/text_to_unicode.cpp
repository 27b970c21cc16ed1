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
    const int active = codepage_get() == 0 ? 437 : codepage_get();
    // A text of the active code page is shown as its bytes, unless it holds a 0x8D the
    // set makes a letter of: the screen's text loop takes that byte for a soft return.
    const bool holds_8d = charset_holds_8d(*set);
    if (set->seven_bit || (set->codepage == active && !(holds_8d && text.find('\x8d') != std::string::npos))) {
        set = nullptr;
        return false;
    }
    if (!holds_8d) {
        // Where the set has no character at 0x8D it is a soft return, removed on screen as
        // in every text of the code page.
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
