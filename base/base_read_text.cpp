#include "base/base_read_text.h"

#include "base/text_buffer_alloc.h"

#include <cstdio>
#include <cstring>
#include <new>

ReadTextResult base_read_text(File& ktext, uint32_t offset, uint16_t length, bool packed,
                              RetryRule read_rule, const std::function<void()>& on_reduce,
                              StoredText& out)
{
    out = StoredText{};
    std::string buffer;
    for (;;) {
        try {
            buffer = text_buffer_alloc(static_cast<size_t>(length) + 1);
            break;
        } catch (const std::bad_alloc&) {
            if (packed || length < 1025)
                return read_text_no_memory;
            length = static_cast<uint16_t>(length - 256);
            out.cut = true;
            if (on_reduce)
                on_reduce();
        }
    }

    int64_t got = -1;
    bool first = true;
    const bool read = base_retry(read_rule, [&] {
        if (!first && ktext.seek(offset, SEEK_SET) < 0)
            return false;
        first = false;
        got = ktext.read(buffer.data(), length);
        return got >= 0;
    });
    if (!read)
        return read_text_failed;

    buffer[length - 1] = '\0';
    buffer[length] = '\0';
    out.length = length;
    out.complete = !out.cut && got >= static_cast<int64_t>(length) - 1;
    if (packed)
        buffer.resize(length - 1);
    else
        buffer.resize(std::strlen(buffer.c_str()));
    out.text = std::move(buffer);
    return read_text_ok;
}
