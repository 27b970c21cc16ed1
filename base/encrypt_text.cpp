/*
 * Enciphers each byte by complement, key sum and key stream, then armours the whole text. With the
 * key "A" the sum is 0x8C, and a first byte 0x41 becomes 0xBE, 0x32 and finally 0x73.
 */
#include "base/encrypt_text.h"

#include "base/armour_text.h"
#include "base/crypt_key_stream.h"
#include "base/crypt_key_sum.h"
#include "base/crypt_reserved.h"
#include "base/crypt_walk.h"
#include "ui/message_box.h"

void encrypt_text(const std::string& key, std::string& text)
{
    if (key.empty() || text.empty())
        return;
    if (size_t nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    const uint8_t sum = crypt_key_sum(key);
    CryptKeyStream stream(key);
    crypt_walk(text, false, [&](uint8_t byte) {
        auto b = static_cast<uint8_t>(~byte);
        uint8_t t = b ^ sum;
        if (!crypt_reserved(t))
            b = t;
        // The stream advances even when the result is dropped, which keeps decryption in step.
        t = b ^ stream.next();
        if (!crypt_reserved(t))
            b = t;
        return b;
    });
    if (text.size() > 32700 || !armour_text(text)) {
        status_box(" Too long for ASCII encoding -- better not route it ");
        status_wait_any();
    }
}
