/*
 * Reads a full block, looks for the first line end in it and seeks back to just behind that end,
 * so the bytes read too far are read again by the next call.
 */
#include "ui/read_line.h"

#include <cstdio>
#include <cstring>

char* read_line(int size, File& file, char* buffer)
{
    if (!buffer || size < 1)
        return nullptr;
    buffer[0] = '\0';
    // A single byte holds only the terminator, so no text could be returned.
    if (size < 2)
        return nullptr;
    const int64_t start = file.tell();
    const int64_t got = start < 0 ? -1 : file.read(buffer, static_cast<size_t>(size - 1));
    if (got <= 0)
        return nullptr;
    const size_t n = static_cast<size_t>(got);
    size_t end = 0;
    while (end < n && buffer[end] != '\r' && buffer[end] != '\n')
        ++end;
    if (end == n) {
        buffer[n] = '\0';
        return buffer;
    }
    size_t consumed = end + 1;
    // For ab CR LF cd, end is 2 and consumed becomes 4, so the next call starts at c.
    if (buffer[end] == '\r') {
        if (consumed < n) {
            consumed += buffer[consumed] == '\n';
        } else {
            // The CR was the last byte read: an LF right after it belongs to the same end.
            char next = 0;
            if (file.read(&next, 1) == 1 && next == '\n')
                ++consumed;
        }
    }
    buffer[end] = '\n';
    // end is at most size - 2 here, so the terminator still fits.
    buffer[end + 1] = '\0';
    file.seek(start + static_cast<int64_t>(consumed), SEEK_SET);
    return buffer;
}
