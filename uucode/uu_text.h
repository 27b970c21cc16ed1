#pragma once
#include <cstddef>
#include <string_view>

// The table line and the two alphabet lines that open every encoded text file: the 64
// characters from space to '_', whose position is their 6-bit value.
inline constexpr std::string_view table_lines =
    "table\n"
    " !\"#$%&'()*+,-./0123456789:;<=>?\n"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\n";

// The version both programs answer --version with.
inline constexpr std::string_view uu_version = "1.20";

// Input bytes on a full data line.
inline constexpr std::size_t line_bytes = 45;
