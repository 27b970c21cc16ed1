#include "fidonet/export.h"
#include "fidonet/packet.h"

#include <cstring>
#include <vector>

namespace {

// The position of the first NUL at or after from, or -1 when the file ends first.
int64_t next_nul(File& f, int64_t from, int64_t size)
{
    std::vector<char> chunk(65536);
    while (from < size) {
        const int64_t got = f.read_at(chunk.data(), chunk.size(), from);
        if (got <= 0)
            return -1;
        if (const void* nul = std::memchr(chunk.data(), 0, static_cast<size_t>(got)))
            return from + (static_cast<const char*>(nul) - chunk.data());
        from += got;
    }
    return -1;
}

}  // namespace

int64_t packet_whole_end(File& f, int64_t size)
{
    int64_t at = packet_header_size;
    for (;;) {
        unsigned char fixed[packed_fixed_size];
        if (f.read_at(fixed, sizeof fixed, at) != static_cast<int64_t>(sizeof fixed) || fixed[0] != 2 || fixed[1] != 0)
            return at;
        // The date ends at its NUL within its 20 bytes; then the names, subject and text.
        const void* date_end = std::memchr(fixed + 14, 0, 20);
        int64_t p = date_end ? at + (static_cast<const unsigned char*>(date_end) - fixed) + 1
                             : at + static_cast<int64_t>(packed_fixed_size);
        for (int field = 0; field < 4 && p >= 0; ++field) {
            p = next_nul(f, p, size);
            if (p >= 0)
                ++p;
        }
        if (p < 0)
            return at;
        at = p;
    }
}
