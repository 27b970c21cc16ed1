#include "nodelist/fido_user.h"

#include "nodelist/userindex/ascii_case.h"
#include "nodelist/userindex/list_reader.h"
#include "nodelist/userindex/user_index.h"

namespace {

// Small blocks: a lookup should read little more than the run it searches.
constexpr size_t search_block = 4096;

bool starts_with_key(std::string_view line, const std::string& key)
{
    if (line.size() < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (ascii_lower(static_cast<unsigned char>(line[i])) != static_cast<unsigned char>(key[i]))
            return false;
    return true;
}

}  // namespace

bool fido_user_search(File& list, File& index, const std::string& key, std::string& line)
{
    if (key.empty())
        return false;
    uint32_t offset = 0;
    if (!userindex_find_letter(index, ascii_upper(static_cast<unsigned char>(key[0])), offset))
        return false;
    if (list.seek(offset, SEEK_SET) != offset)
        return false;
    ListReader reader(list, user_list_line_max, offset, search_block);
    std::string_view text;
    while (reader.next(text)) {
        // Comment and continuation lines inside a run belong to it, as in the index.
        if (text.empty() || text[0] == ' ')
            continue;
        if (ascii_lower(static_cast<unsigned char>(text[0])) != static_cast<unsigned char>(key[0]))
            return false;
        if (starts_with_key(text, key)) {
            line.assign(text);
            return true;
        }
    }
    return false;
}
