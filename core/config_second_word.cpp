/*
 * Skips blanks, the first word and the blanks after it, so " 50 132" gives "132". The result is a
 * view into the caller's text, and is empty when there is no second word.
 */
#include "core/config_second_word.h"

std::string_view config_second_word(std::string_view value)
{
    size_t i = value.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return {};
    i = value.find_first_of(" \t", i);
    if (i == std::string_view::npos)
        return {};
    i = value.find_first_not_of(" \t", i);
    return i == std::string_view::npos ? std::string_view() : value.substr(i);
}
