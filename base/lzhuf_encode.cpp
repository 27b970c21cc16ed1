#include "base/lzhuf_coder.h"

#include <algorithm>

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
