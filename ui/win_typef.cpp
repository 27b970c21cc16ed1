/*
 * Formats into a fixed buffer, cutting the result at 133 characters, and types it.
 */
#include "ui/window.h"

#include <cstdarg>
#include <cstdio>

void win_typef(const char* format, ...)
{
    char text[134];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    win_type(text);
}
