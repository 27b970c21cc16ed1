/*
 * Writes one data line: count character, groups of four, sequence letter and LF. A full 45 bytes
 * give 1 + 60 + 2 = 63 characters, no bytes give three.
 */
#include "uucode/b7e.h"

#include <cstring>

namespace {

// Four characters for three bytes; each 6-bit value v is written as v + 32, so 0 is a space.
inline char* encode_group(unsigned a, unsigned b, unsigned c, char* p)
{
    // The bytes 67, 97, 116 ("Cat") become 16, 54, 5, 52, written as "0V%T".
    p[0] = static_cast<char>((a >> 2) + 32);
    p[1] = static_cast<char>((((a << 4) & 0x3F) | (b >> 4)) + 32);
    p[2] = static_cast<char>((((b << 2) & 0x3F) | (c >> 6)) + 32);
    p[3] = static_cast<char>((c & 0x3F) + 32);
    return p + 4;
}

}

std::size_t encode_line(const unsigned char* data, std::size_t n, char sequence, char* out)
{
    char* p = out;
    *p++ = static_cast<char>(n + 32);
    std::size_t whole = n - n % 3;
    for (std::size_t i = 0; i < whole; i += 3)
        p = encode_group(data[i], data[i + 1], data[i + 2], p);
    if (whole < n) {
        // One or two left-over bytes are filled up with zeros; the count character tells the
        // decoder how many to keep.
        unsigned char last[3] = {0, 0, 0};
        std::memcpy(last, data + whole, n - whole);
        p = encode_group(last[0], last[1], last[2], p);
    }
    *p++ = sequence;
    *p++ = '\n';
    return static_cast<std::size_t>(p - out);
}
