#pragma once
// The LZHUF encoder as the base had it before its match search compared eight bytes at a
// time: the reference the packing benchmark measures the current coder against. Kept as
// it was, with its own copy of the coder state, so that later changes to the coder do
// not move the reference. The steps that are functions of their own stay out of line,
// as the coder compiles them.
#include "base/lzhuf_coder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

struct ReferenceCoder {
    std::array<uint8_t, lzhuf_ring + lzhuf_lookahead - 1> text_buf;
    std::array<uint16_t, lzhuf_ring + 1> lson;
    std::array<uint16_t, lzhuf_ring + 257> rson;
    std::array<uint16_t, lzhuf_ring + 1> dad;
    int match_position;
    int match_length;
    std::array<uint16_t, lzhuf_table + 1> freq;
    std::array<uint16_t, lzhuf_table + lzhuf_symbols> prnt;
    std::array<uint16_t, lzhuf_table> son;
};

[[gnu::noinline]] inline void reference_start_huff(ReferenceCoder& coder)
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

[[gnu::noinline]] inline void reference_reconstruct(ReferenceCoder& coder)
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

[[gnu::noinline]] inline void reference_update(ReferenceCoder& coder, int c)
{
    auto& freq = coder.freq;
    auto& son = coder.son;
    auto& prnt = coder.prnt;
    if (freq[lzhuf_root] == lzhuf_max_freq)
        reference_reconstruct(coder);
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

[[gnu::noinline]] inline void reference_init_tree(ReferenceCoder& coder)
{
    std::fill(coder.rson.begin() + lzhuf_ring + 1, coder.rson.end(), lzhuf_nil);
    std::fill(coder.dad.begin(), coder.dad.begin() + lzhuf_ring, lzhuf_nil);
}

[[gnu::noinline]] inline void reference_insert_node(ReferenceCoder& coder, int r)
{
    auto& lson = coder.lson;
    auto& rson = coder.rson;
    auto& dad = coder.dad;
    const uint8_t* key = &coder.text_buf[r];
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
        for (i = 1; i < lzhuf_lookahead; ++i) {
            cmp = key[i] - other[i];
            if (cmp != 0)
                break;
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

[[gnu::noinline]] inline void reference_delete_node(ReferenceCoder& coder, int p)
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
            rson[dad[q]] = lson[q];
            dad[lson[q]] = dad[q];
            lson[q] = lson[p];
            dad[lson[p]] = static_cast<uint16_t>(q);
        }
        rson[q] = rson[p];
        dad[rson[p]] = static_cast<uint16_t>(q);
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p)
        rson[dad[p]] = static_cast<uint16_t>(q);
    else
        lson[dad[p]] = static_cast<uint16_t>(q);
    dad[p] = lzhuf_nil;
}

namespace reference_detail {

// Collects bits most significant first and emits whole bytes; the final partial byte is
// padded with zero bits. Refuses to write past the end of the output.
class BitWriter {
public:
    BitWriter(uint8_t* out, size_t capacity) : out_(out), capacity_(capacity) {}

    // Appends the top len bits of code (len at most 32).
    void put(uint32_t code, int len)
    {
        pending_ |= static_cast<uint64_t>(code) << (32 - count_);
        count_ += len;
        while (count_ >= 8) {
            emit(static_cast<uint8_t>(pending_ >> 56));
            pending_ <<= 8;
            count_ -= 8;
        }
    }

    void flush()
    {
        if (count_ > 0)
            emit(static_cast<uint8_t>(pending_ >> 56));
        pending_ = 0;
        count_ = 0;
    }

    bool overflow() const { return overflow_; }
    size_t size() const { return size_; }

private:
    void emit(uint8_t byte)
    {
        if (size_ == capacity_) {
            overflow_ = true;
            return;
        }
        out_[size_++] = byte;
    }

    uint8_t* out_;
    size_t capacity_;
    size_t size_ = 0;
    uint64_t pending_ = 0;  // pending bits from bit 63 down
    int count_ = 0;
    bool overflow_ = false;
};

inline void encode_char(ReferenceCoder& coder, BitWriter& bits, int c)
{
    // The path from the leaf up to the root, the root's branch ending up in the top bit.
    // An odd node is the second child of its parent. A tree whose root frequency stays
    // below 0x8000 is never 32 levels deep.
    uint32_t code = 0;
    int len = 0;
    int k = coder.prnt[c + lzhuf_table];
    do {
        code >>= 1;
        if (k & 1)
            code |= 0x80000000u;
        ++len;
        k = coder.prnt[k];
    } while (k != lzhuf_root);
    bits.put(code, len);
    reference_update(coder, c);
}

inline void encode_position(BitWriter& bits, unsigned c)
{
    unsigned upper = c >> 6;
    bits.put(static_cast<uint32_t>(lzhuf_p_code[upper]) << 24, lzhuf_p_len[upper]);
    bits.put((c & 0x3Fu) << 26, 6);
}

}  // namespace reference_detail

inline long reference_encode(ReferenceCoder& coder, std::string_view text, uint8_t* out, size_t capacity,
                  const LzhufProgress& progress)
{
    using namespace reference_detail;
    constexpr int n = lzhuf_ring;
    constexpr int f = lzhuf_lookahead;
    BitWriter bits(out, capacity);
    if (text.empty())
        return 0;
    size_t in = 0;
    auto next = [&](int& c) {
        if (in >= text.size())
            return false;
        c = static_cast<uint8_t>(text[in++]);
        return true;
    };

    reference_start_huff(coder);
    reference_init_tree(coder);
    // Bytes past the input that the match search may look at are zero, as in a fresh
    // static buffer; the window before the text is blanks.
    coder.text_buf.fill(0);
    int s = 0;
    int r = n - f;
    std::fill(coder.text_buf.begin(), coder.text_buf.begin() + r, ' ');
    int len = 0;
    for (int c; len < f && next(c); ++len)
        coder.text_buf[r + len] = static_cast<uint8_t>(c);
    unsigned read = static_cast<unsigned>(len);
    unsigned print_count = 0;
    for (int i = 1; i <= f; ++i)
        reference_insert_node(coder, r - i);
    reference_insert_node(coder, r);
    do {
        if (coder.match_length > len)
            coder.match_length = len;
        if (coder.match_length <= lzhuf_threshold) {
            coder.match_length = 1;
            encode_char(coder, bits, coder.text_buf[r]);
        } else {
            encode_char(coder, bits, 255 - lzhuf_threshold + coder.match_length);
            encode_position(bits, static_cast<unsigned>(coder.match_position));
        }
        if (bits.overflow())
            return -1;
        int last_match_length = coder.match_length;
        int i = 0;
        for (int c; i < last_match_length && next(c); ++i) {
            reference_delete_node(coder, s);
            coder.text_buf[s] = static_cast<uint8_t>(c);
            if (s < f - 1)
                coder.text_buf[s + n] = static_cast<uint8_t>(c);
            s = (s + 1) & (n - 1);
            r = (r + 1) & (n - 1);
            reference_insert_node(coder, r);
        }
        read += static_cast<unsigned>(i);
        if (read > print_count) {
            if (progress)
                progress(read);
            print_count += 1024;
        }
        // At the end of the input the window moves on without new bytes.
        while (i++ < last_match_length) {
            reference_delete_node(coder, s);
            s = (s + 1) & (n - 1);
            r = (r + 1) & (n - 1);
            if (--len)
                reference_insert_node(coder, r);
        }
    } while (len > 0);
    bits.flush();
    if (bits.overflow())
        return -1;
    return static_cast<long>(bits.size());
}
