#pragma once
#include <cstdint>
#include <string_view>

// The fixed start value of key_sum: 0x4B ('K'). It is part of the stored form of every
// ENCRYPTX message of the system; changing it makes every enciphered message unreadable.
inline constexpr uint8_t crypt_key_sum_start = 0x4B;

// key_sum: the start value plus the character codes of the key, modulo 256.
uint8_t crypt_key_sum(std::string_view key);
