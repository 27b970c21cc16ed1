#include "base/lzhuf_coder.h"

#include <algorithm>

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
