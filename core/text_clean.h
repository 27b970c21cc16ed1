#pragma once
// Small text routines of the configuration and area readers, also used elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Removes blanks and tabs at the start of text.
void strip_leading_blanks(std::string& text);
// Removes blanks and tabs at the end of text.
void strip_trailing_blanks(std::string& text);
// Removes CR and LF at the end of text.
void strip_line_end(std::string& text);
// strip_leading_blanks, strip_line_end, then cuts text to at most n characters.
void clean_value(std::string& text, size_t n);
// Replaces the kept copy (if any) with a fresh copy of text.
void replace_text(std::optional<std::string>& copy, std::string_view text);

// The C library's atoi rules: leading white space and one sign allowed, reading stops at
// the first non-digit, junk gives 0. Saturates instead of overflowing; callers keep the
// low bits their setting holds.
int64_t text_atoi(std::string_view text);

// True when a and b are the same text without regard to the case of ASCII letters.
bool text_equal_any_case(std::string_view a, std::string_view b);
