/*
 * Checks, decodes, encodes and repairs UTF-8 text. The rules for a well-formed sequence live in
 * utf8_sequence_length; the decoder, the multibyte test and the sanitiser step through the text by
 * its result, and 0 means the byte at i starts nothing valid. The position passed in must be below
 * the text's size, because the byte there is read before any length check.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

size_t utf8_sequence_length(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80)
        return 1;
    size_t n;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    // C0 and C1 could only start overlong forms, so they fall through to 0, as do stray
    // continuation bytes.
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (b == 0xED)
            high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else
        return 0;
    // A sequence cut off by the end of the text is refused here, before its later bytes are read.
    if (i + n > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return n;
}

char32_t utf8_next(std::string_view text, size_t& i)
{
    const size_t n = utf8_sequence_length(text, i);
    const auto b = static_cast<unsigned char>(text[i]);
    if (n == 0) {
        ++i;
        return replacement_char;
    }
    if (n == 1) {
        ++i;
        return b;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 3 and the mask 0x0F,
    // leaving 2; the next bytes make it 0x82 and then 0x20AC.
    char32_t ch = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k)
        ch = ch << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    return ch;
}

void utf8_append(std::string& out, char32_t ch)
{
    // Values UTF-8 cannot carry are replaced first, so what is appended is always well formed.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = replacement_char;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | ch >> 6);
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | ch >> 12);
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ch >> 18);
        out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

bool utf8_with_multibyte(std::string_view text)
{
    bool multibyte = false;
    for (size_t i = 0; i < text.size();) {
        // Most texts are ASCII: eight plain bytes at a time until the next high one.
        while (i + 8 <= text.size()) {
            uint64_t word;
            // Copied rather than read through a cast pointer, as i need not be aligned for a
            // 64-bit word.
            std::memcpy(&word, text.data() + i, sizeof word);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        while (i < text.size() && !(static_cast<unsigned char>(text[i]) & 0x80))
            ++i;
        if (i == text.size())
            break;
        const size_t n = utf8_sequence_length(text, i);
        if (n == 0)
            return false;
        multibyte |= n > 1;
        i += n;
    }
    return multibyte;
}

std::string utf8_sanitise(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8_sequence_length(text, i);
        if (n == 0) {
            // One bad byte becomes three, so the result can outgrow the space reserved.
            utf8_append(out, replacement_char);
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}
