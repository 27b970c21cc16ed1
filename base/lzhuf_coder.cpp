#include "base/lzhuf_coder.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

void lzhuf_init_tree(LzhufCoder& coder)
{
    std::fill(coder.rson.begin() + lzhuf_ring + 1, coder.rson.end(), lzhuf_nil);
    std::fill(coder.dad.begin(), coder.dad.begin() + lzhuf_ring, lzhuf_nil);
}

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

namespace {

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

void encode_char(LzhufCoder& coder, BitWriter& bits, int c)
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
    lzhuf_update(coder, c);
}

void encode_position(BitWriter& bits, unsigned c)
{
    unsigned upper = c >> 6;
    bits.put(static_cast<uint32_t>(lzhuf_p_code[upper]) << 24, lzhuf_p_len[upper]);
    bits.put((c & 0x3Fu) << 26, 6);
}

}  // namespace

long lzhuf_encode(LzhufCoder& coder, std::string_view text, uint8_t* out, size_t capacity,
                  const LzhufProgress& progress)
{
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

    lzhuf_start_huff(coder);
    lzhuf_init_tree(coder);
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
        lzhuf_insert_string(coder, r - i);
    lzhuf_insert_node(coder, r);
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
            lzhuf_delete_node(coder, s);
            coder.text_buf[s] = static_cast<uint8_t>(c);
            if (s < f - 1)
                coder.text_buf[s + n] = static_cast<uint8_t>(c);
            s = (s + 1) & (n - 1);
            r = (r + 1) & (n - 1);
            // Only the last string of the match is matched in turn; at the end of the
            // input the window moves on below, matching each string it inserts.
            if (i == last_match_length - 1 || in == text.size())
                lzhuf_insert_node(coder, r);
            else
                lzhuf_insert_string(coder, r);
        }
        read += static_cast<unsigned>(i);
        if (read > print_count) {
            if (progress)
                progress(read);
            print_count += 1024;
        }
        // At the end of the input the window moves on without new bytes.
        while (i++ < last_match_length) {
            lzhuf_delete_node(coder, s);
            s = (s + 1) & (n - 1);
            r = (r + 1) & (n - 1);
            if (--len)
                lzhuf_insert_node(coder, r);
        }
    } while (len > 0);
    bits.flush();
    if (bits.overflow())
        return -1;
    return static_cast<long>(bits.size());
}

namespace {

// Hands out the bits of the input most significant first; past its end every bit is zero.
// Counts the bits taken so that a cut stream can be recognised.
class BitReader {
public:
    BitReader(const uint8_t* in, size_t len) : in_(in), len_(len) {}

    unsigned bit()
    {
        if (count_ == 0)
            refill();
        unsigned b = static_cast<unsigned>(pending_ >> 63);
        pending_ <<= 1;
        --count_;
        ++taken_;
        return b;
    }

    unsigned byte()
    {
        if (count_ < 8)
            refill();
        unsigned b = static_cast<unsigned>(pending_ >> 56);
        pending_ <<= 8;
        count_ -= 8;
        taken_ += 8;
        return b;
    }

    // Bits taken beyond the end of the input.
    bool past_end() const { return taken_ > static_cast<uint64_t>(len_) * 8; }

private:
    void refill()
    {
        while (count_ <= 56) {
            uint64_t b = pos_ < len_ ? in_[pos_] : 0;
            ++pos_;
            pending_ |= b << (56 - count_);
            count_ += 8;
        }
    }

    const uint8_t* in_;
    size_t len_;
    size_t pos_ = 0;
    uint64_t pending_ = 0;  // bits not yet taken, from bit 63 down
    int count_ = 0;
    uint64_t taken_ = 0;
};

int decode_char(LzhufCoder& coder, BitReader& bits)
{
    // From the root down: bit 0 picks the first child, bit 1 the second.
    unsigned c = coder.son[lzhuf_root];
    while (c < static_cast<unsigned>(lzhuf_table))
        c = coder.son[c + bits.bit()];
    c -= lzhuf_table;
    lzhuf_update(coder, static_cast<int>(c));
    return static_cast<int>(c);
}

unsigned decode_position(BitReader& bits)
{
    unsigned i = bits.byte();
    unsigned c = static_cast<unsigned>(lzhuf_d_tables.code[i]) << 6;
    // The first 8 bits hold the code of the upper 6 bits and the start of the lower 6.
    for (int j = lzhuf_d_tables.len[i] - 2; j > 0; --j)
        i = (i << 1) + bits.bit();
    return c | (i & 0x3F);
}

}  // namespace

bool lzhuf_decode(LzhufCoder& coder, const uint8_t* in, size_t in_len, uint8_t* out,
                  size_t size, const LzhufProgress& progress)
{
    constexpr int n = lzhuf_ring;
    BitReader bits(in, in_len);
    lzhuf_start_huff(coder);
    // Blanks before the start position; the rest is zero as in a fresh static buffer, so
    // that a damaged stream pointing at bytes not yet written gives the same text on
    // every run.
    coder.text_buf.fill(0);
    std::fill(coder.text_buf.begin(), coder.text_buf.begin() + (n - lzhuf_lookahead), ' ');
    int r = n - lzhuf_lookahead;
    size_t count = 0;
    size_t print_count = 0;
    while (count < size) {
        size_t before = count;
        int c = decode_char(coder, bits);
        if (c < 256) {
            out[count++] = static_cast<uint8_t>(c);
            coder.text_buf[r] = static_cast<uint8_t>(c);
            r = (r + 1) & (n - 1);
        } else {
            int from = static_cast<int>((r - decode_position(bits) - 1) & (n - 1));
            int len = c - 255 + lzhuf_threshold;
            for (int k = 0; k < len; ++k) {
                uint8_t b = coder.text_buf[(from + k) & (n - 1)];
                out[count++] = b;
                coder.text_buf[r] = b;
                r = (r + 1) & (n - 1);
            }
        }
        // Only the symbol after the text proper may run into the padding.
        if (before + 1 < size && bits.past_end())
            return false;
        if (count > print_count) {
            if (progress)
                progress(static_cast<unsigned>(count));
            print_count += 1023;
        }
    }
    return true;
}
