/*
 * Converts the line ends with a fresh converter per call, then passes the result to console_write.
 */
#include "platform/console_write.h"
#include "platform/line_ends.h"

void console_write_lines(const char* text, size_t length)
{
    LineEnds ends;
    const std::string lines = ends.convert(text, length);
    console_write(lines.data(), lines.size());
}
