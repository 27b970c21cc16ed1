#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The ENCRYPTX key stream: the key's characters one by one; after the last one the
// characters from the second to the last are reversed and the stream starts over, so the
// passes alternate between the key as typed and the key with its tail reversed. Works on
// its own copy of the key. The key must not be empty.
class CryptKeyStream {
public:
    explicit CryptKeyStream(std::string_view key);
    uint8_t next();

private:
    std::string key_;
    size_t pos_ = 0;
};
