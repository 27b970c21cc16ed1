/*
 * Reads a stored text in three steps: get a buffer, shrinking it if memory is short, read with
 * retries, then trim to the text proper. The buffer is taken out of out.text first and handed back
 * after a failed read too, so its memory can be reused.
 */
#include "base/base_read_text.h"

#include "base/text_buffer_alloc.h"
#include "base/text_read_ahead.h"

#include <cstring>
#include <new>

ReadTextResult base_read_text(File& ktext, uint32_t offset, uint16_t length, bool packed,
                              RetryRule read_rule, const std::function<void()>& on_reduce,
                              StoredText& out, TextReadAhead* ahead)
{
    std::string buffer = std::move(out.text);
    out = StoredText{};
    for (;;) {
        try {
            text_buffer_resize(buffer, static_cast<size_t>(length) + 1);
            break;
        } catch (const std::bad_alloc&) {
            // A packed text is not shortened, and a plain one stops shrinking once it is below
            // 1025 bytes.
            if (packed || length < 1025)
                return read_text_no_memory;
            length = static_cast<uint16_t>(length - 256);
            out.cut = true;
            if (on_reduce)
                on_reduce();
        }
    }

    int64_t got = -1;
    const bool read = base_retry(read_rule, [&] {
        got = ahead ? ahead->read_at(ktext, buffer.data(), length, offset) : ktext.read_at(buffer.data(), length, offset);
        return got >= 0;
    });
    if (!read) {
        buffer.clear();
        out.text = std::move(buffer);
        return read_text_failed;
    }

    // What the read did not reach is zero, as in a freshly zero-filled buffer.
    std::memset(buffer.data() + got, 0, static_cast<size_t>(length) + 1 - static_cast<size_t>(got));
    // Needs a length of at least 1.
    buffer[length - 1] = '\0';
    buffer[length] = '\0';
    out.length = length;
    // One byte may be missing: a 100-byte text saved with length 102 takes 101 bytes with its NUL,
    // so at the end of KTEXT only 101 can be read.
    out.complete = !out.cut && got >= static_cast<int64_t>(length) - 1;
    // Packed bytes may contain NULs, so their size comes from the length and not from a search for
    // the end.
    if (packed)
        buffer.resize(length - 1);
    else
        buffer.resize(std::strlen(buffer.c_str()));
    out.text = std::move(buffer);
    return read_text_ok;
}
