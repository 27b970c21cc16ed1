#pragma once
// The first 128 bytes of a NODELIST.DAT record, the part the program reads and writes.
// Text fields keep their on-disk bytes (NUL-terminated when shorter than the field; the
// password is not terminated when it is 8 long).
#include <array>
#include <cstdint>
#include <string>

inline constexpr unsigned node_record_size = 128;

struct NodeRecord {
    uint16_t net = 0;
    uint16_t node = 0;
    uint16_t cost_to_user = 0;
    std::array<char, 34> name{};
    std::array<char, 40> phone{};
    std::array<char, 30> city{};
    std::array<char, 8> password{};
    int16_t cost = 0;
    uint16_t hub = 0;
    uint8_t rate = 0;   // baud rate / 300
    uint8_t modem = 0;  // modem type bits
    uint16_t flags = 0;
    uint16_t reserved = 0;
};

enum NodeFlag : uint16_t { node_hub = 1, node_host = 2, node_rc = 4, node_zc = 8, node_cm = 16 };
enum NodeModem : uint8_t {
    modem_hst = 1, modem_pep = 2, modem_v42b = 4, modem_h96 = 16, modem_v29 = 32, modem_v32 = 64,
    modem_v33 = 128,
};

NodeRecord node_record_decode(const unsigned char* raw);
void node_record_encode(const NodeRecord& rec, unsigned char* raw);

// The text of a field up to its first NUL or the end of the field.
template <size_t N>
std::string node_text(const std::array<char, N>& field)
{
    size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string(field.data(), n);
}

// Copies text into a field, cut to the field and padded with NULs.
template <size_t N>
void node_set_text(std::array<char, N>& field, const std::string& text)
{
    field.fill('\0');
    text.copy(field.data(), N);
}

enum NodeReadResult { node_read_ok = 0, node_read_no_file = -1, node_read_short = -2 };

// Reads the record of index entry i from NODELIST.DAT in the NODELIST directory.
NodeReadResult node_record_read(uint32_t entry, NodeRecord& rec);

// The names of the set node flag bits and modem type bits, in display order ("Hub Host ...").
std::string node_flag_names(uint16_t flags, uint8_t modem);

// The two lines that describe a node: "zone:net/node (name, city)" and the phone, the
// masked password, rate, cost, hub and the flag names.
struct NodeInfoLines {
    std::string address;
    std::string details;
};
NodeInfoLines node_info_lines(const NodeRecord& rec, uint16_t zone, uint16_t net, uint16_t node);
