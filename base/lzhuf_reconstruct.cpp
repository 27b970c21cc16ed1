#include "base/lzhuf_coder.h"

#include <algorithm>

void lzhuf_reconstruct(LzhufCoder& coder)
{
    auto& freq = coder.freq;
    auto& son = coder.son;
    // Gather the leaves at the bottom of the table with their frequencies halved.
    int j = 0;
    for (int i = 0; i < lzhuf_table; ++i) {
        if (son[i] >= lzhuf_table) {
            freq[j] = static_cast<uint16_t>((freq[i] + 1) / 2);
            son[j] = son[i];
            ++j;
        }
    }
    // Join pairs from the bottom; each new node goes in at the place that keeps the
    // frequencies in order, the entries above that place moving up by one entry.
    for (int i = 0, n = lzhuf_symbols; n < lzhuf_table; i += 2, ++n) {
        unsigned f = freq[i] + freq[i + 1];
        int k = n - 1;
        while (f < freq[k])
            --k;
        ++k;
        std::copy_backward(freq.begin() + k, freq.begin() + n, freq.begin() + n + 1);
        freq[k] = static_cast<uint16_t>(f);
        std::copy_backward(son.begin() + k, son.begin() + n, son.begin() + n + 1);
        son[k] = static_cast<uint16_t>(i);
    }
    // Parent links from the child links.
    for (int i = 0; i < lzhuf_table; ++i) {
        int k = son[i];
        if (k >= lzhuf_table)
            coder.prnt[k] = static_cast<uint16_t>(i);
        else
            coder.prnt[k] = coder.prnt[k + 1] = static_cast<uint16_t>(i);
    }
}
