/*
 * Takes position p out of the search tree that lzhuf_insert_node builds and puts a single node q
 * in its place, so the strings stay in order. A position whose dad is lzhuf_nil is in no tree and
 * is left alone.
 */
#include "base/lzhuf_coder.h"

void lzhuf_delete_node(LzhufCoder& coder, int p)
{
    auto& lson = coder.lson;
    auto& rson = coder.rson;
    auto& dad = coder.dad;
    if (dad[p] == lzhuf_nil)
        return;
    int q;
    if (rson[p] == lzhuf_nil) {
        q = lson[p];
    } else if (lson[p] == lzhuf_nil) {
        q = rson[p];
    } else {
        // Two children: the rightmost node of the left subtree takes p's place.
        q = lson[p];
        if (rson[q] != lzhuf_nil) {
            do
                q = rson[q];
            while (rson[q] != lzhuf_nil);
            // q has no right child, so its left subtree can take over its old place.
            rson[dad[q]] = lson[q];
            dad[lson[q]] = dad[q];
            lson[q] = lson[p];
            dad[lson[p]] = static_cast<uint16_t>(q);
        }
        rson[q] = rson[p];
        dad[rson[p]] = static_cast<uint16_t>(q);
    }
    // For a p without children q is lzhuf_nil, which empties the parent's link.
    dad[q] = dad[p];
    if (rson[dad[p]] == p)
        rson[dad[p]] = static_cast<uint16_t>(q);
    else
        lson[dad[p]] = static_cast<uint16_t>(q);
    dad[p] = lzhuf_nil;
}
