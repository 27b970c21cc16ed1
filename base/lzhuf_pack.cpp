#include "base/lzhuf_pack.h"

#include "base/pack_header.h"

#include <new>
#include <string_view>

PackResult lzhuf_pack(LzhufCoder& coder, std::string& text, uint16_t& text_length,
                      const LzhufProgress& progress)
{
    std::string_view plain(text);
    plain = plain.substr(0, plain.find('\0'));
    if (plain.size() < pack_min_length)
        return PackResult::too_short;
    if (plain.size() > pack_max_length)
        return PackResult::too_long;
    std::string header = pack_header(plain);
    // Room for the header, the text and 263 bytes: text that does not compress ends the
    // run when the code reaches the end of it.
    std::string packed;
    try {
        packed.resize(header.size() + plain.size() + 263);
    } catch (const std::bad_alloc&) {
        return PackResult::no_memory;
    }
    packed.replace(0, header.size(), header);
    auto* out = reinterpret_cast<uint8_t*>(packed.data()) + header.size();
    long code = lzhuf_encode(coder, plain, out, packed.size() - header.size(), progress);
    if (code < 0)
        return PackResult::no_gain;
    packed.resize(header.size() + static_cast<size_t>(code));
    if (packed.size() + 1 > pack_max_length)
        return PackResult::too_long;
    text_length = static_cast<uint16_t>(packed.size() + 1);
    text = std::move(packed);
    return PackResult::packed;
}
