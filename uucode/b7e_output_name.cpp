#include "uucode/b7e.h"

namespace {

constexpr std::size_t max_stem = 10;

}

std::string b7e_output_name(const std::string& input_name)
{
    // The output lands in the current directory, named after the file itself.
    std::string stem = input_name.substr(input_name.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    if (stem.size() > max_stem) {
        std::size_t cut = max_stem;
        // Never cut a UTF-8 character in two.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem + ".b7e";
}
