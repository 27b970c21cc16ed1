/*
 * Formats into 256 bytes, terminator included; the returned length is that of the text after the
 * cut.
 */
#include "ui/screen.h"

#include <cstdarg>
#include <cstdio>

int scr_printf_attr(int col, int row, int attr, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return scr_puts_attr(col, row, text, attr);
}
