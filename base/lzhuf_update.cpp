#include "base/lzhuf_coder.h"

void lzhuf_update(LzhufCoder& coder, int c)
{
    auto& freq = coder.freq;
    auto& son = coder.son;
    auto& prnt = coder.prnt;
    if (freq[lzhuf_root] == lzhuf_max_freq)
        lzhuf_reconstruct(coder);
    int node = prnt[c + lzhuf_table];
    do {
        unsigned k = ++freq[node];
        // When the node now outweighs the next one, it changes places with the last node
        // of its old frequency, so the table stays ordered.
        if (k > freq[node + 1]) {
            int l = node + 1;
            while (k > freq[++l]) {
            }
            --l;
            freq[node] = freq[l];
            freq[l] = static_cast<uint16_t>(k);

            int i = son[node];
            prnt[i] = static_cast<uint16_t>(l);
            if (i < lzhuf_table)
                prnt[i + 1] = static_cast<uint16_t>(l);

            int j = son[l];
            son[l] = static_cast<uint16_t>(i);
            prnt[j] = static_cast<uint16_t>(node);
            if (j < lzhuf_table)
                prnt[j + 1] = static_cast<uint16_t>(node);
            son[node] = static_cast<uint16_t>(j);

            node = l;
        }
        node = prnt[node];
    } while (node != 0);
}
