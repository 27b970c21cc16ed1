#pragma once
// The LZHUF coder (LZSS over a 4096-byte ring with adaptive Huffman coding of literals and
// match lengths, fixed codes for the upper bits of match positions), in the form the message
// base stores it. The state is one plain record so that the foreground copy can keep it in
// static storage and the background copy can allocate one per run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

inline constexpr int lzhuf_ring = 4096;      // ring buffer size N
inline constexpr int lzhuf_lookahead = 60;   // look-ahead F, longest match
inline constexpr int lzhuf_threshold = 2;    // longest match still sent as a literal
inline constexpr int lzhuf_nil = lzhuf_ring; // empty tree link
inline constexpr int lzhuf_symbols = 256 - lzhuf_threshold + lzhuf_lookahead;  // 314
inline constexpr int lzhuf_table = lzhuf_symbols * 2 - 1;                       // 627 nodes
inline constexpr int lzhuf_root = lzhuf_table - 1;
inline constexpr unsigned lzhuf_max_freq = 0x8000;  // root frequency that forces a rebuild

struct LzhufCoder {
    // The ring, followed by a copy of its first F - 1 bytes so that a string starting near
    // the end can be compared without wrapping.
    std::array<uint8_t, lzhuf_ring + lzhuf_lookahead - 1> text_buf;
    // Match search trees: lson/rson children and dad parents of the ring positions; rson
    // entries N + 1 .. N + 256 are the roots for the 256 first bytes.
    std::array<uint16_t, lzhuf_ring + 1> lson;
    std::array<uint16_t, lzhuf_ring + 257> rson;
    std::array<uint16_t, lzhuf_ring + 1> dad;
    int match_position;
    int match_length;
    // Huffman tree: node frequencies (freq[T] is a sentinel), parents (entries T and up map
    // symbols to their leaves) and first children (leaves hold symbol + T).
    std::array<uint16_t, lzhuf_table + 1> freq;
    std::array<uint16_t, lzhuf_table + lzhuf_symbols> prnt;
    std::array<uint16_t, lzhuf_table> son;
};

// Progress report: input bytes read (packing) or output bytes produced (unpacking).
using LzhufProgress = std::function<void(unsigned)>;

// The Huffman tree with every symbol at frequency 1.
void lzhuf_start_huff(LzhufCoder& coder);
// Rebuilds the tree with the leaf frequencies halved (rounded up).
void lzhuf_reconstruct(LzhufCoder& coder);
// Counts one more use of symbol c and restores the order of the tree.
void lzhuf_update(LzhufCoder& coder, int c);

// Empty match search trees.
void lzhuf_init_tree(LzhufCoder& coder);
// Inserts the string at ring position r and finds its longest match.
void lzhuf_insert_node(LzhufCoder& coder, int r);
// Inserts the string at ring position r into the search trees only: for the positions
// whose match is never asked for (inside a match being sent), the tree ends up the same.
void lzhuf_insert_string(LzhufCoder& coder, int r);
// Removes ring position p from the search trees.
void lzhuf_delete_node(LzhufCoder& coder, int p);

// Encodes text into out[0 .. capacity). Returns the number of bytes written, or -1 when
// the code does not fit into capacity bytes.
long lzhuf_encode(LzhufCoder& coder, std::string_view text, uint8_t* out, size_t capacity,
                  const LzhufProgress& progress);

// Decodes in[0 .. in_len) into out until at least size bytes are produced; out must hold
// size + lzhuf_lookahead bytes. Bits past the end of the input read as zero, as the
// published decoder does at end of file. Returns false when the first size - 1 bytes need
// bits beyond the end of the input, which the encoder never produces: the stream was cut.
bool lzhuf_decode(LzhufCoder& coder, const uint8_t* in, size_t in_len, uint8_t* out,
                  size_t size, const LzhufProgress& progress);

// The fixed codes of the upper 6 bits of a match position: code lengths and codes
// (left-aligned in a byte) for encoding.
inline constexpr std::array<uint8_t, 64> lzhuf_p_len = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
};
inline constexpr std::array<uint8_t, 64> lzhuf_p_code = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// The decoder's lookup by the next 8 bits: the upper 6 position bits and the code length.
struct LzhufPositionLookup {
    std::array<uint8_t, 256> code;
    std::array<uint8_t, 256> len;
};

inline constexpr LzhufPositionLookup lzhuf_d_tables = [] {
    LzhufPositionLookup t{};
    for (int upper = 0; upper < 64; ++upper) {
        int span = 1 << (8 - lzhuf_p_len[upper]);
        for (int i = 0; i < span; ++i) {
            t.code[lzhuf_p_code[upper] + i] = static_cast<uint8_t>(upper);
            t.len[lzhuf_p_code[upper] + i] = lzhuf_p_len[upper];
        }
    }
    return t;
}();

static_assert(lzhuf_d_tables.code[0x1F] == 0 && lzhuf_d_tables.code[0x20] == 1 &&
              lzhuf_d_tables.code[0x90] == 12 && lzhuf_d_tables.code[0xFF] == 63);
static_assert(lzhuf_d_tables.len[0x1F] == 3 && lzhuf_d_tables.len[0x4F] == 4 &&
              lzhuf_d_tables.len[0xBF] == 6 && lzhuf_d_tables.len[0xF0] == 8);
