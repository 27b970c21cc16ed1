#pragma once
// The packing run shared by the foreground and the background copy.
#include "base/lzhuf_coder.h"

#include <cstdint>
#include <string>

// Texts shorter than this are stored as they are.
inline constexpr size_t pack_min_length = 1024;
// The longest text the coder takes; the unpacked length + 1 in the header stays at or
// below pack_max_length + 1, and the packed text fits a header's text_length.
inline constexpr size_t pack_max_length = 65500;

enum class PackResult {
    packed,     // text holds the packed form, text_length its size + 1
    too_short,  // at most 1023 characters: not packed
    too_long,   // more than pack_max_length characters, or the packed form would be
    no_memory,  // the output buffer could not be had
    no_gain,    // the code does not fit into the output buffer
};

// Packs text (up to its first NUL, if it holds one) into the stored form: the three
// header lines and the LZHUF bit stream. On any result but packed, text is unchanged.
PackResult lzhuf_pack(LzhufCoder& coder, std::string& text, uint16_t& text_length,
                      const LzhufProgress& progress);
