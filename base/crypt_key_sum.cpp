/*
 * Sums the key bytes onto the start value: "AB" gives 0x4B + 0x41 + 0x42 = 0xCE.
 */
#include "base/crypt_key_sum.h"

uint8_t crypt_key_sum(std::string_view key)
{
    unsigned sum = crypt_key_sum_start;
    for (char c : key)
        sum += static_cast<uint8_t>(c);
    return static_cast<uint8_t>(sum);
}
