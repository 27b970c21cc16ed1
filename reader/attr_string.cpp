/*
 * Spells out both attribute words of the current header, one letter per set bit, lowest bit first.
 */
#include "reader/message_display.h"

#include "base/current_header.h"

namespace {

// The letters must number at least 16; with "PCR..." the bits 0x0005 start "P-R".
void append_bits(std::string& out, uint16_t bits, const char* letters)
{
    for (int i = 0; i < 16; ++i)
        out += (bits >> i) & 1 ? letters[i] : '-';
}

}  // namespace

std::string attr_string()
{
    std::string out = "Std->[";
    append_bits(out, current_header.attr, "PCRSFWOKL12frCAU");
    out += "]  Extra->[";
    append_bits(out, current_header.attr2, "DAENHTSKePGR??aT");
    out += ']';
    return out;
}
