/*
 * Reads white space, one sign and then digits. No digits give 0, so "abc" and "-" both read as 0.
 */
#include "core/text_clean.h"

int64_t text_atoi(std::string_view text)
{
    constexpr int64_t limit = INT64_C(1) << 62;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < limit / 10)  // stays clear of overflow; larger values are cut
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}
