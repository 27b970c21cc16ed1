/*
 * Copies the text byte by byte, putting a CR before each bare LF; the last byte's state outlives
 * the call.
 */
#include "platform/line_ends.h"

std::string LineEnds::convert(const char* text, size_t length)
{
    std::string out;
    out.reserve(length + length / 8);
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\n' && !after_cr_)
            out += '\r';
        out += c;
        after_cr_ = c == '\r';
    }
    return out;
}
