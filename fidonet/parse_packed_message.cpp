#include "fidonet/import.h"
#include "fidonet/packet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Fills the buffer from the reader's position; returns the bytes read (a NUL follows them).
size_t fill(PacketReader& r)
{
    const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(r.buffer.size()) - 1,
                                                              r.size - r.position));
    int64_t got = 0;
    if (want > 0 && r.file.seek(r.position, SEEK_SET) >= 0)
        got = r.file.read(r.buffer.data(), want);
    const size_t n = got > 0 ? static_cast<size_t>(got) : 0;
    r.buffer[n] = '\0';
    return n;
}

// The NUL-terminated field at p, which must end before end; null when it does not.
const char* field_end(const char* p, const char* end)
{
    if (p >= end)
        return nullptr;
    return static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
}

// The first position after 0 where a byte 2 is followed by a 0, or n when there is none.
size_t next_message_start(const char* b, size_t n)
{
    for (size_t at = 1; at + 1 < n;) {
        const void* two = std::memchr(b + at, 2, n - 1 - at);
        if (!two)
            break;
        at = static_cast<size_t>(static_cast<const char*>(two) - b);
        if (b[at + 1] == 0)
            return at;
        ++at;
    }
    return n;
}

template <size_t N>
void copy_field(std::array<char, N>& to, const char* from, size_t keep)
{
    to.fill('\0');
    std::memcpy(to.data(), from, strnlen(from, std::min(keep, N - 1)));
}

}  // namespace

int parse_packed_message(PacketReader& r, ImportedMessage& m)
{
    const char* b = nullptr;
    size_t n = 0;
    for (;;) {
        if (r.position >= r.size)
            return parse_end;
        n = fill(r);
        b = r.buffer.data();
        if (n == 0)
            return parse_end;
        if (n >= 2 && b[0] == 0 && b[1] == 0)
            return parse_end;
        if (n >= 2 && b[0] == 2 && b[1] == 0)
            break;
        // Garbage: on to the next message start (a byte 2 followed by 0) in what was read,
        // so that every byte of it is looked at once; none left ends the packet.
        const size_t start = next_message_start(b, n);
        if (start < n) {
            r.position += static_cast<int64_t>(start);
        } else {
            if (r.position + static_cast<int64_t>(n) >= r.size)
                return parse_end;
            // A byte 2 at the very end may start a message whose 0 is not read yet.
            r.position += static_cast<int64_t>(b[n - 1] == 2 ? n - 1 : n);
        }
    }
    if (n < packed_fixed_size)
        return parse_damaged;

    const auto* u = reinterpret_cast<const unsigned char*>(b);
    const char* end = b + n;
    m = ImportedMessage();
    MsgHeader& h = m.header;
    h.orig_node = get16(u + 2);
    h.dest_node = get16(u + 4);
    h.orig_net = get16(u + 6);
    h.dest_net = get16(u + 8);
    h.attr = get16(u + 10);
    h.cost = r.korrin ? 0 : static_cast<int16_t>(get16(u + 12));
    h.orig_zone = r.orig_zone;
    h.dest_zone = r.dest_zone;
    for (size_t i = 0; i < 19 && b[14 + i]; ++i)
        h.date[i] = b[14 + i];

    // The date string ends at its NUL within its 20 bytes.
    const char* p = b + 14;
    const char* date_end = static_cast<const char*>(std::memchr(p, '\0', 20));
    p = date_end ? date_end + 1 : b + packed_fixed_size;

    const char* to_end = field_end(p, end);
    if (!to_end)
        return parse_damaged;
    copy_field(h.to, p, 35);
    p = to_end + 1;
    const char* from_end = field_end(p, end);
    if (!from_end)
        return parse_damaged;
    copy_field(h.from, p, 35);
    p = from_end + 1;
    const char* subject_end = field_end(p, end);
    if (!subject_end)
        return parse_damaged;
    copy_field(h.subject, p, 59);
    p = subject_end + 1;
    // The NUL put after the buffer is not the text's: a text without its own NUL inside
    // the buffer is cut off or too large to read whole.
    const char* text_end = field_end(p, end);
    if (!text_end)
        return parse_damaged;
    m.text.assign(p, text_end);
    r.position += (text_end + 1) - b;

    if (h.to[0] == 0 && h.from[0] == 0)
        return parse_skip;
    if (m.text.empty())
        return parse_skip;
    imported_text_process(m, *r.addresses);
    return m.text.empty() ? parse_skip : parse_ready;
}
