#include "base/lzhuf_coder.h"

#include <bit>
#include <cstring>

namespace {

// How far the strings at a and b agree from their second byte on: the index of the first
// byte that differs (cmp gets a's byte minus b's there), or the look-ahead size when they
// agree throughout (cmp 0). Strings that part at once, the common case, cost one byte;
// the rest is compared eight bytes at a time, neither string read past its look-ahead.
int agreement(const uint8_t* a, const uint8_t* b, int& cmp)
{
    cmp = a[1] - b[1];
    if (cmp != 0)
        return 1;
    int i = 2;
    for (; i + 8 <= lzhuf_lookahead; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) {
            const uint64_t diff = x ^ y;
            i += (std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff)) / 8;
            cmp = a[i] - b[i];
            return i;
        }
    }
    for (; i < lzhuf_lookahead; ++i) {
        cmp = a[i] - b[i];
        if (cmp != 0)
            return i;
    }
    cmp = 0;
    return i;
}

// The descent is the same with and without find_match: only the bookkeeping of the best
// match is left out without it.
template <bool find_match>
void insert(LzhufCoder& coder, int r)
{
    auto& lson = coder.lson;
    auto& rson = coder.rson;
    auto& dad = coder.dad;
    const uint8_t* key = &coder.text_buf[r];
    int p = lzhuf_ring + 1 + key[0];
    int cmp = 1;
    rson[r] = lson[r] = lzhuf_nil;
    if (find_match)
        coder.match_length = 0;
    for (;;) {
        uint16_t& link = cmp >= 0 ? rson[p] : lson[p];
        if (link == lzhuf_nil) {
            link = static_cast<uint16_t>(r);
            dad[r] = static_cast<uint16_t>(p);
            return;
        }
        p = link;
        const int i = agreement(key, &coder.text_buf[p], cmp);
        if (!find_match) {
            if (i >= lzhuf_lookahead)
                break;
            continue;
        }
        if (i > lzhuf_threshold) {
            // Of equally long matches the nearest one wins.
            int distance = ((r - p) & (lzhuf_ring - 1)) - 1;
            if (i > coder.match_length) {
                coder.match_position = distance;
                coder.match_length = i;
                if (i >= lzhuf_lookahead)
                    break;
            } else if (i == coder.match_length && distance < coder.match_position) {
                coder.match_position = distance;
            }
        }
    }
    // A full-length match: the new string takes the place of the old one in the tree.
    dad[r] = dad[p];
    lson[r] = lson[p];
    rson[r] = rson[p];
    dad[lson[p]] = static_cast<uint16_t>(r);
    dad[rson[p]] = static_cast<uint16_t>(r);
    if (rson[dad[p]] == p)
        rson[dad[p]] = static_cast<uint16_t>(r);
    else
        lson[dad[p]] = static_cast<uint16_t>(r);
    dad[p] = lzhuf_nil;
}

}  // namespace

void lzhuf_insert_node(LzhufCoder& coder, int r)
{
    insert<true>(coder, r);
}

void lzhuf_insert_string(LzhufCoder& coder, int r)
{
    insert<false>(coder, r);
}
