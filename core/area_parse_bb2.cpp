/*
 * Parses one comma-separated line of the second-generation area file. Every check comes before the
 * first write to the record, so a rejected line leaves the record as it was.
 */
#include "core/areas.h"

#include "core/text_clean.h"

#include <vector>

namespace {

// Second-generation attribute bits and the internal bits they become (bits 0 to 6 stay).
constexpr struct {
    uint32_t from;
    uint32_t to;
} bb2_bits[] = {
    {1u << 7, area_anonymous}, {1u << 8, area_real},  {1u << 9, area_assoc},    {1u << 10, area_force},
    {1u << 11, area_comp_ok},  {1u << 12, area_group}, {1u << 13, area_rfc0822}, {1u << 14, area_bit18},
};

}  // namespace

bool area_parse_bb2(std::string& line, AreaRecord& record)
{
    strip_leading_blanks(line);
    strip_line_end(line);
    strip_trailing_blanks(line);
    // 0x1A is the DOS end-of-file character.
    if (line.empty() || line[0] == ';' || line[0] == '\x1a')
        return false;

    // The fields are views into line, which must not change while they are in use. Empty fields
    // are kept, so positions stay fixed.
    std::vector<std::string_view> fields;
    std::string_view rest = line;
    for (;;) {
        const size_t comma = rest.find(',');
        fields.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    if (fields.size() < 17)
        return false;
    for (size_t i = 0; i < 16; ++i)  // fields 1 to 16 must not be empty
        if (fields[i].empty())
            return false;
    const int64_t number = text_atoi(fields[16]);
    if (number < 1 || number > 512)
        return false;

    record.name = std::string(fields[0]);
    const uint32_t bb2 = static_cast<uint32_t>(text_atoi(fields[14]));
    // Bits from 7 up cannot be copied, as they mean something else internally: 0x81 becomes
    // area_no_origins and area_anonymous, 0x401, not area_read_only.
    record.attributes = bb2 & 0x7f;
    for (const auto& bit : bb2_bits)
        if (bb2 & bit.from)
            record.attributes |= bit.to;
    area_address_set(fields[15], record);
    record.number = static_cast<uint16_t>(number);
    record.aux_number = 0;
    if (fields.size() >= 18)
        record.description = std::string(fields[17]);
    // The alias counts only when the description is not empty; otherwise alias_index keeps the
    // caller's value.
    if (fields.size() >= 21 && !fields[17].empty())
        record.alias_index = area_alias_index(fields[20]);
    return true;
}
