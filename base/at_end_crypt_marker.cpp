/*
 * Compares character by character, folding a-z to upper case; ^A and CR must match exactly.
 */
#include "base/at_end_crypt_marker.h"

bool at_end_crypt_marker(std::string_view text, size_t pos)
{
    constexpr std::string_view marker = "\x01" "ENDCRYPTX\r";
    // pos is tested first because the unsigned subtraction would wrap for a pos past the end.
    if (pos > text.size() || text.size() - pos < marker.size())
        return false;
    for (size_t i = 0; i < marker.size(); ++i) {
        char c = text[pos + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != marker[i])
            return false;
    }
    return true;
}
