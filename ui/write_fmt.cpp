/*
 * Formats text on the stack and passes it to the file in one write.
 */
#include "ui/write_fmt.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int write_fmt(File& file, const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n <= 0)
        return 0;
    // n is the uncut length, 600 for a 600-character result, so the buffer's own length is taken.
    const size_t length = std::strlen(buffer);
    const int64_t written = file.write(buffer, length);
    return written > 0 ? static_cast<int>(written) : 0;
}
