/*
 * Cuts the text at its NUL, enciphers it in place outside the kludge runs and armours the result
 * last. Each byte is complemented, then XORed with the constant key sum and with the next key
 * stream byte; decrypt_text depends on this order.
 */
#include "base/encrypt_text.h"

#include "base/armour_text.h"
#include "base/at_end_crypt_marker.h"
#include "base/crypt_key_stream.h"
#include "base/crypt_key_sum.h"
#include "base/crypt_reserved.h"
#include "base/kludge_run_end.h"
#include "ui/message_box.h"

void encrypt_text(const std::string& key, std::string& text)
{
    if (key.empty() || text.empty())
        return;
    if (size_t nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    const uint8_t sum = crypt_key_sum(key);
    CryptKeyStream stream(key);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\x01') {
            if (at_end_crypt_marker(text, i))
                break;
            i = kludge_run_end(text, i);
            continue;
        }
        auto b = static_cast<uint8_t>(~static_cast<uint8_t>(text[i]));
        uint8_t t = b ^ sum;
        if (!crypt_reserved(t))
            b = t;
        // The stream advances even when the XOR is then dropped, so each enciphered character uses
        // exactly one key byte.
        t = b ^ stream.next();
        if (!crypt_reserved(t))
            b = t;
        text[i++] = static_cast<char>(b);
    }
    // The size is tested first, so a longer text never reaches armour_text; exactly 32700 still
    // does.
    if (text.size() > 32700 || !armour_text(text)) {
        status_box(" Too long for ASCII encoding -- better not route it ");
        status_wait_any();
    }
}
