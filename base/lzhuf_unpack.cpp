#include "base/lzhuf_unpack.h"

#include "base/lzhuf_pack.h"
#include "core/text_clean.h"

#include <new>

UnpackResult lzhuf_unpack(LzhufCoder& coder, std::string& text, const LzhufProgress& progress)
{
    // The size line by the C library's atol rules.
    const int64_t size = text_atoi(text);
    if (size < static_cast<int64_t>(pack_min_length) || size > static_cast<int64_t>(pack_max_length) + 1)
        return UnpackResult::bad_size;
    // The header lines are plain text: a NUL ends them as much as the end of the buffer.
    size_t pos = 0;
    for (int line = 0; line < 3; ++line) {
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\0')
            ++pos;
        if (pos >= text.size() || text[pos] != '\r')
            return UnpackResult::grunged;
        ++pos;
    }
    auto t = static_cast<size_t>(size);
    std::string out;
    try {
        out.resize(t + 257);
    } catch (const std::bad_alloc&) {
        return UnpackResult::no_memory;
    }
    const auto* in = reinterpret_cast<const uint8_t*>(text.data()) + pos;
    if (!lzhuf_decode(coder, in, text.size() - pos, reinterpret_cast<uint8_t*>(out.data()), t,
                      progress))
        return UnpackResult::cut;
    out.resize(t - 1);
    size_t nul = out.find('\0');
    if (nul != std::string::npos)
        out.resize(nul);
    text = std::move(out);
    return UnpackResult::unpacked;
}
