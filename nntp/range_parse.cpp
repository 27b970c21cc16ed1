/*
 * Reads the article arguments of commands: a number, an open or closed range, or a message-id in
 * angle brackets. parse_range takes the text from the left with read_number and writes out only
 * when it succeeds. It does not compare the two ends, so 9-3 gives {9, 3}.
 */
#include "nntp/command.h"

namespace {

constexpr uint32_t number_max = 0x7fffffff;

// Digits at the start of text into n (capped); the characters taken, 0 when none.
size_t read_number(std::string_view text, uint32_t& n)
{
    size_t i = 0;
    uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        // Capping in each round keeps the next multiplication far inside 64 bits, however many
        // digits follow; 99999999999 reads as 2147483647.
        if (value > number_max)
            value = number_max;
        ++i;
    }
    n = static_cast<uint32_t>(value);
    return i;
}

}  // namespace

bool parse_range(std::string_view text, ArticleRange& out)
{
    uint32_t low = 0;
    const size_t n = read_number(text, low);
    if (n == 0)
        return false;
    text.remove_prefix(n);
    if (text.empty()) {
        out = {low, low};
        return true;
    }
    if (text[0] != '-')
        return false;
    text.remove_prefix(1);
    if (text.empty()) {
        out = {low, number_max};
        return true;
    }
    uint32_t high = 0;
    // The text is not empty here, so a count of 0 fails as well as trailing characters: "7x" takes
    // one of two.
    if (read_number(text, high) != text.size())
        return false;
    out = {low, high};
    return true;
}

bool is_message_id(std::string_view text)
{
    if (text.size() < 3 || text.size() > 250 || text.front() != '<' || text.back() != '>')
        return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f || c == '>')
            return false;
    }
    return true;
}
