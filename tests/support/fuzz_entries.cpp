/*
 * Runs the base text codecs on raw bytes and checks properties of the results instead of fixed
 * expected outputs. The codecs rewrite the string they are given, so the entries keep the input
 * apart and work on copies.
 */
#include "support/fuzz_entries.h"

#include "base/decrypt_text.h"
#include "base/encrypt_text.h"
#include "base/newdes_decrypt_text.h"
#include "base/remove_armour.h"
#include "base/tunpack_text.h"
#include "base/unpack_text.h"

#include <string>

namespace {

std::string up_to_nul(std::string text)
{
    size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

}  // namespace

bool fuzz_unpack(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string fore = input;
    std::string back = input;
    bool fore_ok = unpack_text(fore);
    bool back_ok = tunpack_text(back);
    if (fore_ok != back_ok || fore != back)
        return false;
    // A rejected input must leave an empty string, not a half-unpacked one.
    if (!fore_ok)
        return fore.empty();
    return fore.size() <= 65500 && fore.find('\0') == std::string::npos;
}

bool fuzz_armour(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string text = input;
    ArmourResult result = remove_armour(text);
    if (text.size() > input.size() || (result == ArmourResult::none && text != input))
        return false;
    // Deciphering starts again from the raw input, since remove_armour may have changed text.
    text = input;
    decrypt_text("fuzz key", text);
    if (text.size() > up_to_nul(input).size())
        return false;

    // A text that can round-trip: no NUL, none of the four bytes whose complement is
    // reserved, ending with a CR.
    std::string plain = up_to_nul(input);
    for (char& c : plain) {
        auto b = static_cast<uint8_t>(c);
        if (b == 228 || b == 229 || b == 254 || b == 255)
            c = 'x';
    }
    if (plain.empty() || plain.back() != '\r')
        plain += '\r';
    // A key that starts with a NUL is cut to nothing and becomes "k"; both calls below must use
    // the same key.
    const std::string key = input.size() > 3 ? input.substr(0, 3) : std::string("k");
    text = plain;
    encrypt_text(up_to_nul(key).empty() ? "k" : up_to_nul(key), text);
    decrypt_text(up_to_nul(key).empty() ? "k" : up_to_nul(key), text);
    // Past 32700 bytes the round trip still runs, but its result is not compared.
    return plain.size() > 32700 || text == plain;
}

bool fuzz_newdes(const uint8_t* data, size_t size)
{
    if (size == 0)
        return true;
    // A first byte of 35 gives a 3-byte key, so the stored text starts at offset 4.
    size_t key_len = data[0] % 16;
    // This also keeps the length subtraction below from wrapping.
    if (size < 1 + key_len)
        return true;
    const std::string key(reinterpret_cast<const char*>(data) + 1, key_len);
    const std::string input(reinterpret_cast<const char*>(data) + 1 + key_len, size - 1 - key_len);
    std::string text = input;
    bool ok = newdes_decrypt_text(text, key);
    if (!ok)
        return text.empty();
    return text.size() <= input.size() / 2 && text.find('\0') == std::string::npos;
}
