/*
 * Adds the string at r to the tree for its first byte and, on the way down, records the longest
 * earlier match in match_length and match_position for the encoder. The walk ends at an empty
 * link, where r becomes a leaf, or at a full-length match, whose node r replaces.
 */
#include "base/lzhuf_coder.h"

void lzhuf_insert_node(LzhufCoder& coder, int r)
{
    auto& lson = coder.lson;
    auto& rson = coder.rson;
    auto& dad = coder.dad;
    const uint8_t* key = &coder.text_buf[r];
    // The roots lie behind the ring, one per first byte: a string starting with byte 65 starts at
    // lzhuf_ring + 66. A root has only a right link, hence the initial cmp of 1.
    int p = lzhuf_ring + 1 + key[0];
    int cmp = 1;
    rson[r] = lson[r] = lzhuf_nil;
    coder.match_length = 0;
    int i;
    for (;;) {
        if (cmp >= 0) {
            if (rson[p] == lzhuf_nil) {
                rson[p] = static_cast<uint16_t>(r);
                dad[r] = static_cast<uint16_t>(p);
                return;
            }
            p = rson[p];
        } else {
            if (lson[p] == lzhuf_nil) {
                lson[p] = static_cast<uint16_t>(r);
                dad[r] = static_cast<uint16_t>(p);
                return;
            }
            p = lson[p];
        }
        const uint8_t* other = &coder.text_buf[p];
        // Strings in one tree share their first byte, so comparing starts at 1.
        for (i = 1; i < lzhuf_lookahead; ++i) {
            cmp = key[i] - other[i];
            if (cmp != 0)
                break;
        }
        // The distance counts from 0 and wraps with the ring: a match starting three positions
        // before r gives 2.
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
    // A later lzhuf_delete_node on p now returns at once.
    dad[p] = lzhuf_nil;
}
