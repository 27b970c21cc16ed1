/*
 * Compares two subtopic texts character by character with case folded and "_" read as a blank, so
 * "NEW_ITEM" equals "new item".
 */
#include "reader/subtopic_list.h"

#include <cctype>

bool subtopic_equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) {
            return c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}
