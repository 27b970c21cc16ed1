/*
 * Checks text_search, which returns the offset of the first match or text_search_none. Hand-made
 * cases fix the rules for case, pattern length and empty input; random texts, short and long, are
 * then compared with reference_search, a plain version built on std::search. Further tests
 * alternate patterns and case flags between calls and search from several threads, where a table
 * kept from another search would show as a wrong offset. The random generators have fixed seeds,
 * so a failing round comes back when the same build is run again.
 */
#include "core/text_search.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

size_t reference_search(bool ignore_case, const std::string& text, std::string pattern)
{
    // The same cut that text_search makes; without it the two would disagree on patterns that
    // differ only past the limit.
    if (pattern.size() > text_search_max_pattern)
        pattern.resize(text_search_max_pattern);
    // Folds A to Z alone, by adding 32 ('Q', 81, becomes 'q', 113). Bytes above 127 and signs next
    // to the letters, such as '@' and '[', stay as they are.
    auto fold = [ignore_case](char c) {
        return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    auto it = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                          [&](char a, char b) { return fold(a) == fold(b); });
    // An empty pattern matches at 0 even in an empty text, where begin and end are the same and
    // the iterator alone would look like a miss.
    return it == text.end() && !pattern.empty() ? text_search_none : static_cast<size_t>(it - text.begin());
}

struct SearchCase {
    bool ignore_case;
    std::string text;
    std::string pattern;
    size_t expected;
};

TEST(TextSearch, FindsFirstOccurrence)
{
    // 136 characters, of which the last three are beyond the limit. The text that holds 133 q's
    // followed by "abc" therefore matches at 2, although "XYZ" is nowhere in it.
    const std::string long_pattern = std::string(133, 'q') + "XYZ";
    // Offsets count bytes from 0. "aaab" in "aaaaaab" is found at 3 only if a mismatch moves the
    // pattern by no more than it may. Strings with a NUL inside are built with an explicit length,
    // since a plain literal would end at the first one.
    const SearchCase cases[] = {
        {false, "Hello World", "World", 6},
        {false, "Hello World", "world", text_search_none},
        {true, "Hello World", "wORLD", 6},
        {true, "Hello World", "hello", 0},
        {false, "abcabcabd", "abd", 6},
        {false, "aaaaaab", "aaab", 3},
        {false, "ab", "abc", text_search_none},
        {false, "abc", "", 0},
        {false, "", "a", text_search_none},
        {false, "xyz", "xyz", 0},
        {false, "one two two", "two", 4},
        {true, "\x81\x9a[]{}", "[]{}", 2},
        {true, "A@[", "a@[", 0},
        {true, "a`{", "A`{", 0},  // '`' and '{' are not letters
        {false, "zz" + std::string(133, 'q') + "abc", long_pattern, 2},  // cut to its first 133
        {true, std::string(100, 'x') + "nEeDlE", "NEEDLE", 100},
        {false, std::string("a\0b\0c", 5), std::string("b\0c", 3), 2},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(text_search(c.ignore_case, c.text, c.pattern), c.expected)
            << c.text.substr(0, 30) << " / " << c.pattern.substr(0, 30) << " / " << c.ignore_case;
}

TEST(TextSearch, CachedTableKeysOnPatternAndCaseFlag)
{
    // The same pattern with and without the case flag, and patterns that share a prefix,
    // must each get their own table.
    EXPECT_EQ(text_search(false, "xxABCxxabc", "abc"), 7u);
    // Ignoring case the match is at 2, otherwise at 7, so a table reused under the wrong flag
    // changes the answer.
    EXPECT_EQ(text_search(true, "xxABCxxabc", "abc"), 2u);
    EXPECT_EQ(text_search(false, "xxABCxxabc", "abc"), 7u);
    EXPECT_EQ(text_search(false, "xxabdxxabc", "abd"), 2u);
    EXPECT_EQ(text_search(false, "xxabdxxabc", "abc"), 7u);
    EXPECT_EQ(text_search(true, "ABDABC", "Abc"), 3u);
}

TEST(TextSearch, AgreesWithReferenceOnRandomInput)
{
    std::mt19937 rng(7);
    // Few symbols, in both cases, so that short patterns match often and near misses are common.
    const std::string alphabet = "abAB c\r";
    for (int round = 0; round < 3000; ++round) {
        // From 0 to 199 characters, so some texts are empty or shorter than the pattern.
        std::string text(rng() % 200, ' ');
        for (char& c : text)
            c = alphabet[rng() % alphabet.size()];
        std::string pattern(1 + rng() % 6, ' ');
        for (char& c : pattern)
            c = alphabet[rng() % alphabet.size()];
        const bool ignore_case = rng() % 2;
        ASSERT_EQ(text_search(ignore_case, text, pattern), reference_search(ignore_case, text, pattern))
            << text << " / " << pattern << " / " << ignore_case;
    }
}

TEST(TextSearch, LongTextsFindTheFirstOfSeveralOccurrences)
{
    // Long texts are searched in several stretches at once; the first occurrence must win
    // wherever the occurrences lie, at the edges of the stretches too.
    // A small alphabet puts candidates in every stretch at once, most of them partial matches.
    std::mt19937 rng(11);
    const std::string large = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ \r", small = "abAB c";
    for (int round = 0; round < 400; ++round) {
        const std::string& alphabet = round % 3 == 2 ? small : large;
        std::string text(1024 + rng() % 9000, ' ');
        for (char& c : text)
            c = alphabet[rng() % alphabet.size()];
        std::string pattern(1 + rng() % 12, ' ');
        for (char& c : pattern)
            c = alphabet[rng() % alphabet.size()];
        const int plants = static_cast<int>(rng() % 3);
        // A second plant may overwrite part of the first; that does no harm, because the expected
        // offset is worked out from the finished text.
        for (int k = 0; k < plants; ++k) {
            size_t at = rng() % (text.size() - pattern.size() + 1);
            // Puts the match 0 to 2 bytes before one of the seven inner eighth marks of the start
            // positions. For a text of 1024 and a pattern of 9 there are 1016 starts; the first
            // mark is 127, giving 125 to 127.
            if (round % 4 == 0)  // near a stretch boundary
                at = std::min(text.size() - pattern.size(), (text.size() - pattern.size() + 1) * (1 + rng() % 7) / 8 - rng() % 3);
            text.replace(at, pattern.size(), pattern);
        }
        const bool ignore_case = rng() % 2;
        ASSERT_EQ(text_search(ignore_case, text, pattern), reference_search(ignore_case, text, pattern))
            << "round " << round << " pattern " << pattern;
    }
    // The match is at the last possible start, after 5000 positions that agree in their first
    // character only.
    const std::string tail_only = std::string(5000, 'x') + "xy";
    EXPECT_EQ(text_search(false, tail_only, "xy"), 5000u);
    EXPECT_EQ(text_search(false, "y" + std::string(5000, 'x'), "y"), 0u);
}

TEST(TextSearch, TwoThreadsSearchingAtOnceGetTheirOwnResults)
{
    // "Needle" starts at 5000 and "haystack" at 5000 + 6 + 3000 = 8006.
    const std::string text = std::string(5000, 'x') + "Needle" + std::string(3000, 'y') + "haystack";
    // Atomic because the threads count into it together; it is compared once, after the joins.
    std::atomic<int> wrong{0};
    auto worker = [&](bool ignore_case, const char* pattern, size_t expected) {
        for (int i = 0; i < 2000; ++i)
            if (text_search(ignore_case, text, pattern) != expected)
                ++wrong;
    };
    std::thread a(worker, true, "NEEDLE", 5000);
    std::thread b(worker, false, "haystack", 8006);
    // The same pattern as the first thread but with case respected, so taking over that thread's
    // table would give 5000 instead of no match.
    std::thread c(worker, false, "NEEDLE", text_search_none);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
