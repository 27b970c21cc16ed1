#include "base/lzhuf_unpack.h"

#include "base/lzhuf_pack.h"

#include <new>

namespace {

// The number at the start of the text by the C library's atol rules: white space, an
// optional sign, decimal digits. Saturates instead of overflowing.
long long leading_number(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value < 1000000000LL ? value * 10 + (text[i] - '0') : value;
    return negative ? -value : value;
}

}  // namespace

UnpackResult lzhuf_unpack(LzhufCoder& coder, std::string& text, const LzhufProgress& progress)
{
    long long size = leading_number(text);
    if (size < static_cast<long long>(pack_min_length) ||
        size > static_cast<long long>(pack_max_length) + 1)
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
