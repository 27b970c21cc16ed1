/*
 * Empties the search trees by clearing their root links in rson and marks the ring positions as
 * being in no tree.
 */
#include "base/lzhuf_coder.h"

#include <algorithm>

void lzhuf_init_tree(LzhufCoder& coder)
{
    std::fill(coder.rson.begin() + lzhuf_ring + 1, coder.rson.end(), lzhuf_nil);
    std::fill(coder.dad.begin(), coder.dad.begin() + lzhuf_ring, lzhuf_nil);
}
