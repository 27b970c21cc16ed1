#pragma once
// UTF-8 texts taken apart and put together character by character.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t replacement_char = 0xFFFD;

// The character at i, and i moved past it. A byte that does not start a well-formed
// sequence (overlong forms and surrogates included) gives U+FFFD and moves i by one.
char32_t utf8_next(std::string_view text, size_t& i);
// The length of the well-formed sequence at i, or 0 when there is none.
size_t utf8_sequence_length(std::string_view text, size_t i);
void utf8_append(std::string& out, char32_t ch);
// True when every byte belongs to a well-formed sequence and at least one sequence has
// more than one byte: a text that can only have been meant as UTF-8.
bool utf8_with_multibyte(std::string_view text);
// The text with every byte outside a well-formed sequence replaced by U+FFFD.
std::string utf8_sanitise(std::string_view text);
