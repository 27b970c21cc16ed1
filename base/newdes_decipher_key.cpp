/*
 * Walks an index around the 15 key bytes, in alternating groups of four and three, to list the 60
 * bytes in the order deciphering takes them.
 */
#include "base/newdes_decipher_key.h"

#include <cstddef>

NewdesKeyUses newdes_decipher_key(const NewdesKey& key)
{
    NewdesKeyUses uses{};
    size_t n = 0;
    unsigned index = 11;
    for (;;) {
        for (int i = 0; i < 3; ++i) {
            // The first group takes key bytes 11, 12, 13 and 14; 14 + 9 then wraps to index 8.
            uses[n++] = key[index];
            index = (index + 1) % 15;
        }
        uses[n++] = key[index];
        index = (index + 9) % 15;
        // First true after eight rounds of 7 bytes and a last group of 4 (key bytes 0 to 3), so
        // exactly 60 entries are filled.
        if (index == 12)
            break;
        for (int i = 0; i < 2; ++i) {
            uses[n++] = key[index];
            index = (index + 1) % 15;
        }
        uses[n++] = key[index];
        index = (index + 9) % 15;
    }
    return uses;
}
