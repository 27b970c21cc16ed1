/*
 * Text made up only of blanks and tabs becomes empty.
 */
#include "core/text_clean.h"

void strip_trailing_blanks(std::string& text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
}
