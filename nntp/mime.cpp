#include "nntp/mime.h"

#include "core/charset_ids.h"
#include "platform/charset.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64_value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool printable_ascii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    // A text that looks like an encoded word is encoded too, so that it reads back as it was.
    return text.find("=?") == std::string_view::npos;
}

// An encoded word at text[at]: its decoded UTF-8 and the length it takes; 0 when there
// is none.
size_t encoded_word(std::string_view text, size_t at, std::string& decoded)
{
    if (text.compare(at, 2, "=?") != 0)
        return 0;
    const size_t q1 = text.find('?', at + 2);
    if (q1 == std::string_view::npos || q1 + 2 >= text.size() || text[q1 + 2] != '?')
        return 0;
    const size_t end = text.find("?=", q1 + 3);
    if (end == std::string_view::npos || end - at > 200)
        return 0;
    std::string_view charset = text.substr(at + 2, q1 - at - 2);
    // RFC 2231 adds a language after "*".
    charset = charset.substr(0, charset.find('*'));
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[q1 + 1])));
    const std::string_view payload = text.substr(q1 + 3, end - q1 - 3);
    if (payload.find_first_of(" \t") != std::string_view::npos)
        return 0;
    std::string bytes;
    if (kind == 'B')
        bytes = base64_decode(payload);
    else if (kind == 'Q')
        bytes = quoted_printable_decode(payload, true);
    else
        return 0;
    if (!mime_charset_to_utf8(charset, bytes, decoded))
        return 0;
    return end + 2 - at;
}

}  // namespace

std::string base64_encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int v = base64_value(c);
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16);
            out += static_cast<char>(bits >> 8);
            out += static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    if (count == 3) {
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>(bits >> 2);
    } else if (count == 2) {
        out += static_cast<char>(bits >> 4);
    }
    return out;
}

std::string quoted_printable_decode(std::string_view text, bool header_q)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && header_q) {
            out += ' ';
        } else if (c == '=') {
            if (i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
                out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
                i += 2;
            } else {
                // A soft line break: "=" and the blanks and line end after it.
                size_t j = i + 1;
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t'))
                    ++j;
                if (j < text.size() && text[j] == '\r')
                    ++j;
                if (j < text.size() && text[j] == '\n') {
                    i = j;
                    continue;
                }
                if (j >= text.size()) {
                    i = j;
                    continue;
                }
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string header_encode(std::string_view utf8)
{
    if (printable_ascii(utf8))
        return std::string(utf8);
    // 75 characters a word: "=?UTF-8?B?" and "?=" leave 63, which hold 45 bytes of base64.
    constexpr size_t chunk = 45;
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t end = i;
        while (end < utf8.size()) {
            const size_t n = std::max<size_t>(utf8_sequence_length(utf8, end), 1);
            if (end + n - i > chunk)
                break;
            end += n;
        }
        if (end == i)
            end = i + 1;
        if (!out.empty())
            out += ' ';
        out += "=?UTF-8?B?" + base64_encode(utf8.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

std::string header_decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t plain_start = 0;
    bool after_word = false;
    for (size_t i = 0; i < text.size();) {
        std::string decoded;
        const size_t n = encoded_word(text, i, decoded);
        if (n == 0) {
            ++i;
            continue;
        }
        std::string_view between = text.substr(plain_start, i - plain_start);
        // Blanks between two encoded words are not part of the text.
        if (!(after_word && between.find_first_not_of(" \t\r\n") == std::string_view::npos))
            out += utf8_sanitise(between);
        out += decoded;
        i += n;
        plain_start = i;
        after_word = true;
    }
    out += utf8_sanitise(text.substr(plain_start));
    return out;
}

bool mime_charset_to_utf8(std::string_view label, std::string_view bytes, std::string& utf8)
{
    std::string upper(label);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty() || upper == "US-ASCII" || upper == "UTF-8" || upper == "UTF8" || upper == "UNKNOWN-8BIT") {
        utf8 = utf8_sanitise(bytes);
        return true;
    }
    if (const CharsetId* set = charset_find(upper))
        return charset_to_utf8(bytes, *set, utf8);
    // Labels the board has no name for ("windows-1257", "gb2312") go to the C library.
    for (char c : upper)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != ':')
            return false;
    return charset_decode(bytes, upper.c_str(), utf8);
}
