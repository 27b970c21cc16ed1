/*
 * Removes a whole run of line ends, but stops at a blank before them.
 */
#include "core/text_clean.h"

void strip_line_end(std::string& text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
}
