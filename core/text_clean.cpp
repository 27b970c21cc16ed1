/*
 * Trims, cuts, converts and compares text with fixed ASCII tests instead of the C library's
 * locale-dependent ones. clean_value combines two of the strippers; the strippers change their
 * argument in place and accept empty text.
 */
#include "core/text_clean.h"

#include <algorithm>
#include <cstdint>

void strip_leading_blanks(std::string& text)
{
    size_t n = 0;
    while (n < text.size() && (text[n] == ' ' || text[n] == '\t'))
        ++n;
    text.erase(0, n);
}

void strip_trailing_blanks(std::string& text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
}

void strip_line_end(std::string& text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
}

void clean_value(std::string& text, size_t n)
{
    // Blanks before the line end stay: "  ab \r\n" becomes "ab ". Cutting comes last, so that
    // stripped characters do not count against n.
    strip_leading_blanks(text);
    strip_line_end(text);
    if (text.size() > n)
        text.resize(n);
}

void replace_text(std::optional<std::string>& copy, std::string_view text)
{
    copy.emplace(text);
}

int64_t text_atoi(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Digits past the largest value are read and dropped, so that a number of any length
    // gives INT64_MAX (or its negative) rather than an overflow.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // At 922337203685477580 a digit 7 still fits and gives INT64_MAX exactly, while 8
        // saturates; once there, value stays there.
        value = value > (INT64_MAX - digit) / 10 ? INT64_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

bool text_equal_any_case(std::string_view a, std::string_view b)
{
    // Bytes outside A to Z pass unchanged, so accented letters must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
