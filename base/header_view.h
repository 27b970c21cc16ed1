#pragma once
// A KDATA header record as the header scan read it: each field is taken from the record's
// bytes when it is asked for, little-endian, with the same values msg_header_decode gives.
// A scan over tens of thousands of records whose filter looks at a field or two costs
// little more than reading the file; the whole header is decoded once, on demand.
#include "base/msg_header.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Where the fields lie in the 190-byte record.
namespace msg_field {
inline constexpr size_t from = 0, to = 36, subject = 72, reply_to = 132, reply_next = 134, orig_point = 136,
                        text_length = 138, text_offset = 140, date = 144, times_read = 164, dest_node = 166,
                        orig_node = 168, cost = 170, orig_net = 172, dest_net = 174, written_year = 176,
                        written_month = 177, written_day = 178, reserved = 179, attr2 = 180, dest_zone = 182,
                        orig_zone = 184, attr = 186, dest_point = 188;
}  // namespace msg_field

// A text field of N bytes as stored. Its last byte reads as NUL, as in MsgHeader, so that
// a record from faulty software never lets a reader run past the field.
template <size_t N>
class HeaderText {
public:
    explicit HeaderText(const unsigned char* bytes) : p_(bytes) {}
    static constexpr size_t size() { return N; }
    char operator[](size_t i) const { return i + 1 < N ? static_cast<char>(p_[i]) : '\0'; }
    // The text up to its first NUL. The NUL is looked for eight bytes at a time (a scan
    // asks for it in every record); a word holds a NUL where (w - 0x01..) & ~w & 0x80..
    // flags a byte, the first flagged byte in memory order being the first NUL.
    std::string_view str() const
    {
        const char* s = reinterpret_cast<const char*>(p_);
        size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (; i + 8 <= N - 1; i += 8) {
                uint64_t w;
                std::memcpy(&w, p_ + i, sizeof w);
                if (const uint64_t nul = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull)
                    return {s, i + static_cast<size_t>(std::countr_zero(nul)) / 8};
            }
        }
        for (; i < N - 1; ++i)
            if (p_[i] == 0)
                return {s, i};
        return {s, N - 1};
    }

private:
    const unsigned char* p_;
};

class HeaderView {
public:
    HeaderView() = default;
    explicit HeaderView(const unsigned char* record) : b_(record) {}
    // Moves the view to another record (the scan's next one).
    void point_at(const unsigned char* record)
    {
        b_ = record;
        decoded_ = false;
    }

    HeaderText<36> from() const { return HeaderText<36>(b_ + msg_field::from); }
    HeaderText<36> to() const { return HeaderText<36>(b_ + msg_field::to); }
    HeaderText<60> subject() const { return HeaderText<60>(b_ + msg_field::subject); }
    HeaderText<20> date() const { return HeaderText<20>(b_ + msg_field::date); }
    uint16_t reply_to() const { return get16(msg_field::reply_to); }
    uint16_t reply_next() const { return get16(msg_field::reply_next); }
    uint16_t orig_point() const { return get16(msg_field::orig_point); }
    uint16_t text_length() const { return get16(msg_field::text_length); }
    uint32_t text_offset() const
    {
        return get16(msg_field::text_offset) | static_cast<uint32_t>(get16(msg_field::text_offset + 2)) << 16;
    }
    uint16_t times_read() const { return get16(msg_field::times_read); }
    uint16_t dest_node() const { return get16(msg_field::dest_node); }
    uint16_t orig_node() const { return get16(msg_field::orig_node); }
    int16_t cost() const { return static_cast<int16_t>(get16(msg_field::cost)); }
    uint16_t orig_net() const { return get16(msg_field::orig_net); }
    uint16_t dest_net() const { return get16(msg_field::dest_net); }
    uint8_t written_year() const { return b_[msg_field::written_year]; }
    uint8_t written_month() const { return b_[msg_field::written_month]; }
    uint8_t written_day() const { return b_[msg_field::written_day]; }
    uint8_t reserved() const { return b_[msg_field::reserved]; }
    uint16_t attr2() const { return get16(msg_field::attr2); }
    uint16_t dest_zone() const { return get16(msg_field::dest_zone); }
    uint16_t orig_zone() const { return get16(msg_field::orig_zone); }
    uint16_t attr() const { return get16(msg_field::attr); }
    uint16_t dest_point() const { return get16(msg_field::dest_point); }

    // The whole header, decoded on the first call for this record.
    const MsgHeader& header() const
    {
        if (!decoded_) {
            msg_header_decode(b_, header_);
            decoded_ = true;
        }
        return header_;
    }
    // A filter written for a MsgHeader takes the view as one (decoding every record).
    operator const MsgHeader&() const { return header(); }

private:
    uint16_t get16(size_t at) const { return static_cast<uint16_t>(b_[at] | (b_[at + 1] << 8)); }

    const unsigned char* b_ = nullptr;
    mutable bool decoded_ = false;
    mutable MsgHeader header_;
};
