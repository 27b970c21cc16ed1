/*
 * Builds the armour in a second string in one pass and moves it into text at the end, so a failed
 * reservation leaves text as it was.
 */
#include "base/armour_text.h"

#include "base/at_end_crypt_marker.h"
#include "base/kludge_run_end.h"

#include <new>
#include <string_view>

bool armour_text(std::string& text)
{
    constexpr const char* digits = "0123456789ABCDEF";
    std::string armour;
    try {
        // Room for the worst case: 2n + 8 characters against 7 for the first line and two per
        // byte, so the appends below, outside the try, need no further memory.
        armour.reserve((text.size() + 4) * 2);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::string_view binary(text);
    armour = "\x01" "ASCII\r";
    size_t i = 0;
    while (i < binary.size()) {
        if (binary[i] == '\x01') {
            if (at_end_crypt_marker(binary, i)) {
                armour.append(binary.substr(i));
                break;
            }
            size_t end = kludge_run_end(binary, i);
            armour.append(binary.substr(i, end - i));
            i = end;
            continue;
        }
        auto b = static_cast<uint8_t>(binary[i++]);
        // Byte 0x4A becomes "A4".
        armour += digits[b & 0x0F];
        armour += digits[b >> 4];
    }
    text = std::move(armour);
    return true;
}
