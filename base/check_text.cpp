#include "base/base_check.h"

#include "base/lzhuf_unpack.h"

#include <memory>
#include <new>

std::string check_text(std::string_view stored, uint16_t text_length, bool packed)
{
    if (text_length == 0)
        return {};
    if (packed) {
        std::string text(stored.substr(0, text_length - 1u));
        std::unique_ptr<LzhufCoder> coder(new (std::nothrow) LzhufCoder());
        if (!coder)
            return {};
        switch (lzhuf_unpack(*coder, text, nullptr)) {
        case UnpackResult::unpacked: return {};
        case UnpackResult::bad_size: return "packed text has a bad length line";
        case UnpackResult::grunged: return "packed text ends inside its header lines";
        case UnpackResult::cut: return "packed text ends before the text it announces";
        case UnpackResult::no_memory: return {};
        }
        return {};
    }
    // The base writes the text, one NUL, and a length of bytes + 2 (saving), bytes + 1
    // (normalised) or bytes (imported): the NUL lies at one of those three places.
    const size_t nul = stored.substr(0, text_length + 1u).find('\0');
    if (nul == std::string_view::npos)
        return "text has no NUL where its length ends";
    // Texts of ANSI areas are stored as written, so their last byte is not judged.
    if (nul + 2 < text_length)
        return "text ends " + std::to_string(text_length - 2 - nul) + " bytes before its length";
    return {};
}
