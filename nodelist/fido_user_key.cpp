/*
 * Builds the lower-case search key, turning the first word of a name behind the rest.
 */
#include "nodelist/fido_user.h"

#include "nodelist/userindex/ascii_case.h"

#include <algorithm>

namespace {

std::string_view trim(std::string_view s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string fido_user_key(std::string_view name)
{
    // The name is cut to its limit before trimming, so leading blanks count towards the 80.
    name = trim(name.substr(0, fido_user_name_max));
    std::string key;
    const size_t blank = name.find(' ');
    if (blank == std::string_view::npos) {
        key = name;
    } else {
        // "John  van Dam" splits at the first space, loses the second one and gives "van dam,
        // john".
        std::string_view rest = name.substr(blank + 1);
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        key.append(rest).append(", ").append(name.substr(0, blank));
    }
    for (char& c : key)
        c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
    return key;
}
