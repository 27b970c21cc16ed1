#pragma once
#include <cstdint>

// The byte values the ENCRYPTX scrambler never produces by an exclusive-or: NUL, ^A, ^Z and
// ESC, which would end a text, start a kludge, end a file or start an escape sequence.
inline constexpr bool crypt_reserved(uint8_t b)
{
    return b == 0 || b == 1 || b == 26 || b == 27;
}
