/*
 * The first angle bracket decides: " AB> hi" is a quote, "<b>" is not.
 */
#include "reader/message_display.h"

bool is_quote_line(std::string_view line)
{
    for (size_t i = 0; i < line.size() && i < 6; ++i) {
        if (line[i] == '<')
            return false;
        if (line[i] == '>')
            return true;
    }
    return false;
}
