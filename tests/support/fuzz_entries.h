#pragma once
// The entry functions of the fuzz targets, shared with the test that replays the committed
// corpus under `make test`. Each runs one input and returns false when a property that
// must hold for every input is broken (the fuzz targets then abort).
#include <cstddef>
#include <cstdint>

// The input as a stored packed text through unpack_text and tunpack_text: both must agree.
bool fuzz_unpack(const uint8_t* data, size_t size);
// The input as an ENCRYPTX text: armour removal and deciphering never grow it, and a text
// made from it enciphers and deciphers back to itself.
bool fuzz_armour(const uint8_t* data, size_t size);
// The first byte picks a key length (0 to 15), the key follows, the rest is a stored text
// for newdes_decrypt_text.
bool fuzz_newdes(const uint8_t* data, size_t size);
// The input as the packed messages of a packet addressed to this system, tossed by
// inbound_packet into a scratch base: every header stored points at a whole text, and
// the packet is gone afterwards (deleted or kept under another name).
bool fuzz_packet(const uint8_t* data, size_t size);
