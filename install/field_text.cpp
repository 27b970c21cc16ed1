/*
 * Trims form text by returning a view into the caller's characters, and writes text back at a
 * fixed width.
 */
#include "install/field_text.h"

#include <cstring>

std::string_view field_trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The buffer must hold width + 1 bytes; "ab" at width 4 becomes "ab" and two blanks.
void field_store(char* buffer, size_t width, std::string_view text)
{
    const size_t n = text.size() < width ? text.size() : width;
    std::memcpy(buffer, text.data(), n);
    std::memset(buffer + n, ' ', width - n);
    buffer[width] = '\0';
}
