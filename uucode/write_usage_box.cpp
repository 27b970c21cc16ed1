/*
 * Builds the whole framed box as one string, writes it with a single call and flushes.
 */
#include "uucode/usage_box.h"

namespace {

constexpr std::size_t inner_width = 60;

}

void write_usage_box(std::FILE* out, std::initializer_list<std::string_view> lines)
{
    const std::string block = full_block();
    std::string border;
    for (std::size_t i = 0; i < inner_width + 2; ++i)
        border += block;
    std::string text = border + "\n";
    for (std::string_view line : lines) {
        // Longer lines are cut to 60 bytes and shorter ones filled with blanks, so that the right
        // edge lines up.
        std::string inner(line.substr(0, inner_width));
        inner.resize(inner_width, ' ');
        text += block + inner + block + "\n";
    }
    text += border + "\n";
    std::fputs(text.c_str(), out);
    std::fflush(out);
}
