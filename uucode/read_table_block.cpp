/*
 * Builds a decoding map from the lines after a "table" line, giving characters the values 0 to 63
 * in the order they appear.
 */
#include "uucode/b7d.h"

namespace {

constexpr int alphabet_size = 64;

}

int read_table_block(LineReader& in, CharMap& map, std::FILE* msg)
{
    CharMap table;
    table.value.fill(CharMap::invalid);
    int assigned = 0;
    std::string_view line;
    while (assigned < alphabet_size) {
        if (!in.next(line)) {
            std::fputs("b7d: EOF while in translation table.\n", msg);
            return 5;
        }
        if (line.starts_with("begin")) {
            std::fputs("b7d: Incomplete translation table.\n", msg);
            return 6;
        }
        // Trailing blanks are taken as padding, so a blank in the alphabet counts only with
        // another character after it on the line.
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        for (char c : line) {
            if (assigned == alphabet_size)
                break;
            unsigned char& value = table.value[static_cast<unsigned char>(c)];
            if (value != CharMap::invalid) {
                std::fputs("b7d: Duplicate char in translation table.\n", msg);
                return 7;
            }
            if (assigned == 0)
                table.pad = c;
            value = static_cast<unsigned char>(assigned++);
        }
    }
    // The caller's map changes only once all 64 values are assigned.
    map = table;
    return 0;
}
