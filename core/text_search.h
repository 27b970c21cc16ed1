#pragma once
#include <cstddef>
#include <string_view>

inline constexpr size_t text_search_none = std::string_view::npos;
// Patterns are cut to this many characters before the search.
inline constexpr size_t text_search_max_pattern = 133;

// The first position of pattern in text, or text_search_none. With ignore_case set,
// letters compare without regard to case. An empty pattern is found at position 0.
// Safe to call from any thread: the search runs inside the critical section, which also
// guards the skip table kept from the previous search.
size_t text_search(bool ignore_case, std::string_view text, std::string_view pattern);

// True when the UTF-8 text holds the UTF-8 pattern, letters of every script compared
// without regard to case as the C library folds them ("МИР" finds "мир").
bool text_contains_any_case(std::string_view text, std::string_view pattern);
// The first position of pattern in text, both bytes of the active code page, or
// text_search_none: letters compare without regard to case, the code page's own ("Ä" and
// "ä" of CP437) as well as ASCII ones.
size_t text_search_codepage(std::string_view text, std::string_view pattern);
// True when the two UTF-8 texts are equal without regard to case, folded the same way.
bool text_equal_any_case_utf8(std::string_view a, std::string_view b);
