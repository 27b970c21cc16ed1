#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A FidoNet address as parse_address reads it; domain at most 36 characters, or none.
struct NetAddress {
    uint16_t zone = 0;
    uint16_t net = 0;
    uint16_t node = 0;
    uint16_t point = 0;
    std::optional<std::string> domain;
};
