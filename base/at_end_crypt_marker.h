#pragma once
#include <cstddef>
#include <string_view>

// True when the 11 characters ^A "ENDCRYPTX" CR start at pos, the letters in either case.
bool at_end_crypt_marker(std::string_view text, size_t pos);
