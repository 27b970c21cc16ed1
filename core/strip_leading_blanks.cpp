/*
 * Counts first and erases once, so the remaining text moves only once.
 */
#include "core/text_clean.h"

void strip_leading_blanks(std::string& text)
{
    size_t n = 0;
    while (n < text.size() && (text[n] == ' ' || text[n] == '\t'))
        ++n;
    text.erase(0, n);
}
