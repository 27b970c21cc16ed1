/*
 * Hands out key bytes in passes, reordering its own copy in place at each wrap.
 */
#include "base/crypt_key_stream.h"

#include <algorithm>

CryptKeyStream::CryptKeyStream(std::string_view key) : key_(key) {}

uint8_t CryptKeyStream::next()
{
    auto k = static_cast<uint8_t>(key_[pos_++]);
    if (pos_ == key_.size()) {
        // Key "ABCD" yields ABCD, then ADCB, then ABCD again.
        std::reverse(key_.begin() + 1, key_.end());
        pos_ = 0;
    }
    return k;
}
