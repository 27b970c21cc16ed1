#pragma once
// The NEWDES block cipher (R. Scott, 1985): 8-byte blocks under a 15-byte key, eight full
// rounds and a final half round, 60 key bytes used per block.
#include <array>
#include <cstdint>

using NewdesKey = std::array<uint8_t, 15>;
// The key bytes in the order one block uses them.
using NewdesKeyUses = std::array<uint8_t, 60>;

// Runs one block through the cipher in place; with the deciphering order of the key
// (newdes_decipher_key) this deciphers.
void newdes_block(uint8_t* block, const NewdesKeyUses& uses);
