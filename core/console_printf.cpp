/*
 * Formats into a stack buffer first and goes to the heap only when the text does not fit: 511
 * characters still fit beside the terminator, 512 do not. A formatting error writes nothing.
 */
#include "core/console_printf.h"

#include "platform/console_write.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void console_printf(const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so the second pass needs a copy taken beforehand; each way
    // out must end it.
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        console_write(small, static_cast<size_t>(length));
        return;
    }
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    console_write(large.data(), static_cast<size_t>(length));
}
