/*
 * Runs the steps of encrypt_text backwards: armour off first, then for each enciphered byte the
 * key stream, the key sum and the complement.
 */
#include "base/decrypt_text.h"

#include "base/crypt_key_stream.h"
#include "base/crypt_key_sum.h"
#include "base/crypt_reserved.h"
#include "base/crypt_walk.h"
#include "base/remove_armour.h"
#include "ui/message_box.h"

void decrypt_text(const std::string& key, std::string& text)
{
    if (key.empty() || text.empty())
        return;
    if (size_t nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    if (remove_armour(text) == ArmourResult::grunged) {
        error_box(" Grunged encryption ");
        status_wait_any();
    }
    const uint8_t sum = crypt_key_sum(key);
    CryptKeyStream stream(key);
    crypt_walk(text, true, [&](uint8_t b) {
        uint8_t t = b ^ stream.next();
        // Where encryption kept a byte because the exclusive-or gave a reserved value, the same
        // test gives that value here and keeps it too.
        if (!crypt_reserved(t))
            b = t;
        t = b ^ sum;
        if (!crypt_reserved(t))
            b = t;
        return static_cast<uint8_t>(~b);
    });
}
