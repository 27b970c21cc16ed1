#include "core/text_search.h"

#include "platform/critical_section.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The work area shared by every search: the skip table of the last pattern, kept so that a
// repeated search for the same pattern need not rebuild it. It is keyed by the pattern and
// the case flag, so a search without regard to case never reuses an exact-case table.
struct SkipTable {
    std::array<uint8_t, 256> skip{};
    std::array<unsigned char, text_search_max_pattern> pattern{};  // folded when ignoring case
    size_t length = 0;
    size_t last_shift = 0;  // step after a failed comparison at a candidate position
    bool ignore_case = false;
    bool valid = false;
};

SkipTable shared_table;

constexpr std::array<unsigned char, 256> make_fold()
{
    std::array<unsigned char, 256> fold{};
    for (unsigned c = 0; c < 256; ++c)
        fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return fold;
}

constexpr std::array<unsigned char, 256> fold = make_fold();

bool table_matches(const SkipTable& table, bool ignore_case, std::string_view pattern)
{
    if (!table.valid || table.ignore_case != ignore_case || table.length != pattern.size())
        return false;
    for (size_t k = 0; k < pattern.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(pattern[k]);
        if (table.pattern[k] != (ignore_case ? fold[c] : c))
            return false;
    }
    return true;
}

// Every entry is the pattern length; each pattern character at index i gives
// length - i - 1, later positions winning; without regard to case both letter forms get
// the value.
void build_table(SkipTable& table, bool ignore_case, std::string_view pattern)
{
    const size_t m = pattern.size();
    table.skip.fill(static_cast<uint8_t>(m));
    for (size_t i = 0; i < m; ++i) {
        unsigned char c = static_cast<unsigned char>(pattern[i]);
        uint8_t value = static_cast<uint8_t>(m - i - 1);
        table.pattern[i] = ignore_case ? fold[c] : c;
        table.skip[c] = value;
        if (ignore_case) {
            table.skip[fold[c]] = value;
            if (c >= 'a' && c <= 'z')
                table.skip[c - ('a' - 'A')] = value;
        }
    }
    // After a failed comparison the next candidate is the previous occurrence of the last
    // character in the pattern, or the position past the pattern when there is none.
    table.last_shift = m;
    for (size_t i = 0; i + 1 < m; ++i)
        if (table.pattern[i] == table.pattern[m - 1])
            table.last_shift = m - 1 - i;
    table.length = m;
    table.ignore_case = ignore_case;
    table.valid = true;
}

// The window at start against the pattern; its last character is known to match.
bool window_equal(const SkipTable& table, const unsigned char* start, bool ignore_case)
{
    const size_t m = table.length;
    const unsigned char* p = table.pattern.data();
    if (!ignore_case)
        return std::memcmp(start, p, m - 1) == 0;
    for (size_t k = 0; k + 1 < m; ++k)
        if (fold[start[k]] != p[k])
            return false;
    return true;
}

constexpr int max_lanes = 8;

}  // namespace

size_t text_search(bool ignore_case, std::string_view text, std::string_view pattern)
{
    if (pattern.size() > text_search_max_pattern)
        pattern = pattern.substr(0, text_search_max_pattern);
    const size_t m = pattern.size();
    if (m == 0)
        return 0;
    if (m > text.size())
        return text_search_none;

    CriticalGuard guard;
    SkipTable& table = shared_table;
    if (!table_matches(table, ignore_case, pattern))
        build_table(table, ignore_case, pattern);

    const unsigned char* t = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // The windows end at m - 1 .. n - 1. Long texts are cut into lanes of window ends that
    // are searched side by side: each lane is an independent walk over the skip table, so
    // the processor overlaps their table look-ups. The first lane with a match holds the
    // first occurrence; lanes after it stop.
    const size_t first = m - 1;
    const size_t ends = n - first;
    const int lanes = ends >= 1024 ? max_lanes : 1;
    size_t pos[max_lanes], stop[max_lanes];
    for (int k = 0; k < lanes; ++k) {
        pos[k] = first + ends * static_cast<size_t>(k) / static_cast<size_t>(lanes);
        stop[k] = first + ends * static_cast<size_t>(k + 1) / static_cast<size_t>(lanes);
    }
    size_t found[max_lanes];
    for (int k = 0; k < lanes; ++k)
        found[k] = text_search_none;
    const uint8_t* skip = table.skip.data();
    bool all_busy = lanes == max_lanes;
    for (;;) {
        if (all_busy) {
            // Every lane busy: step them all; a lane at a candidate compares its window
            // there and moves on, the others stepping meanwhile. A match, or a lane at
            // its end, leaves the rest to the loop below.
            for (;;) {
                bool hold = false;
#pragma GCC unroll 8
                for (int k = 0; k < max_lanes; ++k)
                    hold |= pos[k] >= stop[k];
                if (hold)
                    break;
                uint8_t steps[max_lanes];
                unsigned candidates = 0;
#pragma GCC unroll 8
                for (int k = 0; k < max_lanes; ++k) {
                    steps[k] = skip[t[pos[k]]];
                    candidates |= static_cast<unsigned>(steps[k] == 0) << k;
                }
                if (candidates) {
                    bool matched = false;
                    for (int k = 0; k < max_lanes; ++k) {
                        if (!(candidates & (1u << k)))
                            continue;
                        if (window_equal(table, t + pos[k] - first, ignore_case)) {
                            matched = true;
                            break;
                        }
                        steps[k] = static_cast<uint8_t>(table.last_shift);
                    }
                    if (matched)
                        break;
                }
#pragma GCC unroll 8
                for (int k = 0; k < max_lanes; ++k)
                    pos[k] += steps[k];
            }
            all_busy = false;
        }
        bool busy = false;
        for (int k = 0; k < lanes; ++k) {
            size_t i = pos[k];
            if (i >= stop[k])
                continue;
            busy = true;
            const uint8_t step = skip[t[i]];
            if (step != 0) {
                pos[k] = i + step;
                continue;
            }
            if (window_equal(table, t + i - first, ignore_case)) {
                found[k] = i - first;
                for (int later = k; later < lanes; ++later)
                    stop[later] = 0;
                continue;
            }
            pos[k] = i + table.last_shift;
        }
        if (!busy)
            break;
    }
    for (int k = 0; k < lanes; ++k)
        if (found[k] != text_search_none)
            return found[k];
    return text_search_none;
}
