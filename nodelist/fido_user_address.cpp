#include "nodelist/fido_user.h"

#include "core/net_address.h"
#include "core/parse_address.h"

void fido_user_address(std::string_view line, NodeAddress& found)
{
    const size_t last_blank = line.find_last_of(" \t");
    const std::string token(last_blank == std::string_view::npos ? line : line.substr(last_blank + 1));

    NetAddress parsed;
    const char* cursor = token.c_str();
    parse_address(cursor, parsed, nullptr);

    // parse_address gives 0 for a part it did not find; the caller's value stays instead.
    const size_t colon = token.find(':');
    const size_t slash = token.find('/', colon == std::string::npos ? 0 : colon + 1);
    const size_t at = token.find('@');
    if (colon != std::string::npos)
        found.zone = parsed.zone;
    found.net = parsed.net;
    if (slash != std::string::npos) {
        found.node = parsed.node;
        const size_t stop = token.find_first_of(".@", slash + 1);
        if (stop != std::string::npos && token[stop] == '.')
            found.point = parsed.point;
    }
    // The domain is the text after the '@' as it stands, full stops included.
    if (at != std::string::npos)
        found.domain = token.substr(at + 1, fido_user_domain_max);
}
