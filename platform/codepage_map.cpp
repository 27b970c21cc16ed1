#include "platform/codepage.h"

#include "platform/charset.h"

#include <mutex>
#include <unordered_map>

uint8_t codepage_map(char32_t ch)
{
    if (ch < 0x80)
        return static_cast<uint8_t>(ch);
    // Looking a character up costs a table walk and, for a look-alike, a conversion: the
    // answers are kept per code page, since a message repeats its few characters often.
    static std::mutex mutex;
    static std::unordered_map<uint64_t, uint8_t> known;
    const uint64_t key = static_cast<uint64_t>(codepage_get()) << 32 | ch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (auto it = known.find(key); it != known.end())
            return it->second;
    }
    uint8_t byte = '?';
    if (const int b = codepage_byte(ch); b >= 0)
        byte = static_cast<uint8_t>(b);
    else if (const char look = ascii_lookalike(ch))
        byte = static_cast<uint8_t>(look);
    std::lock_guard<std::mutex> lock(mutex);
    known.emplace(key, byte);
    return byte;
}
