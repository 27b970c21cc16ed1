#include "reader/message_display.h"

namespace {

// PC colour order: black, blue, green, cyan, red, magenta, brown, light grey, then bright.
constexpr const char* fore_params[16] = {"2;30", "2;34", "2;32", "2;36", "2;31", "2;35", "2;33", "2;37",
                                         "1;30", "1;34", "1;32", "1;36", "1;31", "1;35", "1;33", "1;37"};
// The seven dark backgrounds, and light grey, which the PC attribute also allows.
constexpr const char* back_params[8] = {"40", "44", "42", "46", "41", "45", "43", "47"};

}  // namespace

std::string ansi_color_seq(int fore, int back)
{
    // The colour numbers index the tables directly, as in the screen attribute they come
    // from; anything outside them is light grey on black.
    const bool valid = fore >= 0 && fore < 16 && back >= 0 && back < 8;
    std::string seq = "\033[0;";
    seq += valid ? fore_params[fore] : "2;37";
    seq += ';';
    seq += valid ? back_params[back] : "40";
    seq += 'm';
    return seq;
}
