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
