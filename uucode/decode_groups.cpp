/*
 * Packs four 6-bit values into three bytes, so "0V%T" in the default map gives "Cat".
 */
#include "uucode/b7d.h"

void decode_groups(const CharMap& map, const char* text, std::size_t n, unsigned char* out)
{
    const auto& v = map.value;
    for (std::size_t done = 0; done < n; done += 3, text += 4, out += 3) {
        unsigned a = v[static_cast<unsigned char>(text[0])];
        unsigned b = v[static_cast<unsigned char>(text[1])];
        unsigned c = v[static_cast<unsigned char>(text[2])];
        unsigned d = v[static_cast<unsigned char>(text[3])];
        // The mask keeps an invalid 255 out of the neighbour's bits, and the cast drops bits that
        // belong to the byte before.
        out[0] = static_cast<unsigned char>(a << 2 | (b & 0x3F) >> 4);
        out[1] = static_cast<unsigned char>(b << 4 | (c & 0x3F) >> 2);
        out[2] = static_cast<unsigned char>(c << 6 | (d & 0x3F));
    }
}
