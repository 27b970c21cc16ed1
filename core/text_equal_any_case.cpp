/*
 * Folds only A to Z, whatever the locale; other bytes must match exactly.
 */
#include "core/text_clean.h"

#include <algorithm>

bool text_equal_any_case(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
    // The sizes must agree first, because std::equal reads b without knowing its end.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
