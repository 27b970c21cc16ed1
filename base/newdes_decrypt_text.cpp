/*
 * Turns an armoured NEWDES text back into plain text. The cipher part is found between its two
 * markers, its digit pairs are joined into bytes, and these are deciphered block by block with the
 * order from newdes_decipher_key. The result grows in a string of its own, because the cipher text
 * is a view into the caller's string until the end.
 */
#include "base/newdes_decrypt_text.h"

#include "base/armour_digit_value.h"
#include "base/newdes_decipher_key.h"
#include "base/newdes_user_key.h"
#include "core/text_search.h"
#include "ui/message_box.h"

#include <new>
#include <string_view>

namespace {

bool fail(std::string& text)
{
    text.clear();
    return false;
}

}  // namespace

bool newdes_decrypt_text(std::string& text, const std::string& key)
{
    std::string_view stored(text);
    stored = stored.substr(0, stored.find('\0'));
    size_t start = text_search(false, stored, "\x01" "MSGSTART ");
    if (key.empty() || start == text_search_none)
        return fail(text);
    // The rest of the marker line is skipped, whatever it holds; the cipher starts behind its CR.
    start = stored.find('\r', start);
    if (start == std::string_view::npos)
        return fail(text);
    ++start;
    // The search runs on the part behind start, so the position found is already the length of the
    // cipher text.
    size_t length = text_search(false, stored.substr(start), "\r\x01" "MSGEND ");
    if (length == text_search_none)
        return fail(text);
    std::string_view cipher = stored.substr(start, length).substr(0, 32767);

    std::string plain;
    try {
        plain.reserve(cipher.size() / 2);
    } catch (const std::bad_alloc&) {
        return fail(text);
    }
    for (size_t i = 0; i < cipher.size(); i += 2) {
        int low = armour_digit_value(cipher[i]);
        // A last digit without a partner counts as a bad digit.
        int high = i + 1 < cipher.size() ? armour_digit_value(cipher[i + 1]) : -1;
        if (low < 0 || high < 0) {
            error_box(" Grunged encryption ");
            status_wait_any();
            return fail(text);
        }
        // Digit values 1 and then 4 give the byte 0x41.
        plain += static_cast<char>(low | high << 4);
    }

    const NewdesKeyUses uses = newdes_decipher_key(newdes_user_key(key));
    // Cut to whole blocks first, since newdes_block works on 8 bytes in place and would run past
    // the end of a shorter rest.
    plain.resize(plain.size() - plain.size() % 8);
    for (size_t i = 0; i < plain.size(); i += 8)
        newdes_block(reinterpret_cast<uint8_t*>(plain.data() + i), uses);
    size_t nul = plain.find('\0');
    if (nul != std::string::npos)
        plain.resize(nul);
    text = std::move(plain);
    return true;
}
