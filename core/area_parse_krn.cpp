#include "core/areas.h"

#include "core/text_clean.h"

#include <vector>

namespace {

// The next field of a run separated by any number of commas and blanks (the strtok rule):
// text moves past the one separator that ends the field.
std::string_view next_token(std::string_view& text)
{
    size_t start = text.find_first_not_of(", ");
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    size_t end = text.find_first_of(", ", start);
    std::string_view token = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return token;
}

// The next field of a run in which every comma separates one field.
std::string_view next_field(std::string_view& text)
{
    size_t end = text.find(',');
    std::string_view field = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return field;
}

}  // namespace

bool area_parse_krn(std::string& line, AreaRecord& record)
{
    if (line.empty() || line[0] == ';')
        return false;
    strip_line_end(line);
    std::string_view rest = line;
    const size_t comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    if (name.empty())
        return false;
    record.name = std::string(name);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);

    record.attributes = static_cast<uint32_t>(text_atoi(next_token(rest)));
    record.aux_number = static_cast<uint16_t>(text_atoi(next_token(rest)));
    record.number = static_cast<uint16_t>(text_atoi(next_token(rest)));
    next_token(rest);  // fields 5 and 6 are not used
    next_token(rest);
    // From field 7 on every comma separates one field: 11 is the address, 12 the name.
    std::vector<std::string_view> fields;
    while (!rest.empty() && fields.size() < 6)
        fields.push_back(next_field(rest));
    if (fields.size() >= 5)
        area_address_set(fields[4], record);
    if (fields.size() >= 6)
        record.alias_index = area_alias_index(fields[5]);
    return true;
}
