#include "base/lzhuf_coder.h"

void lzhuf_start_huff(LzhufCoder& coder)
{
    for (int i = 0; i < lzhuf_symbols; ++i) {
        coder.freq[i] = 1;
        coder.son[i] = static_cast<uint16_t>(i + lzhuf_table);
        coder.prnt[i + lzhuf_table] = static_cast<uint16_t>(i);
    }
    // Internal nodes pair the nodes below them in order, up to the root.
    for (int i = 0, j = lzhuf_symbols; j <= lzhuf_root; i += 2, ++j) {
        coder.freq[j] = static_cast<uint16_t>(coder.freq[i] + coder.freq[i + 1]);
        coder.son[j] = static_cast<uint16_t>(i);
        coder.prnt[i] = coder.prnt[i + 1] = static_cast<uint16_t>(j);
    }
    // The sentinel above the root ends the search for a node to swap with.
    coder.freq[lzhuf_table] = 0xFFFF;
    coder.prnt[lzhuf_root] = 0;
}
