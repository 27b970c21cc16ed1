/*
 * Trims a value before cutting it to n, so the blanks removed do not count towards the limit.
 */
#include "core/text_clean.h"

void clean_value(std::string& text, size_t n)
{
    strip_leading_blanks(text);
    strip_line_end(text);
    if (text.size() > n)
        text.resize(n);
}
