/*
 * Computes a CRC-16 with polynomial 0x1021, start value 0 and the high bit first. Lower-case ASCII
 * letters count as capitals, so "Net" and "NET" give the same value.
 */
#include "core/areas.h"

uint16_t name_crc16(std::string_view text)
{
    uint16_t crc = 0;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - ('a' - 'A'));
        crc = static_cast<uint16_t>(crc ^ (c << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}
