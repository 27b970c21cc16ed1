/*
 * Formats a node record as two display lines, the address and the details, with the flag names
 * added at the end of the second.
 */
#include "nodelist/node_record.h"

#include <cstdio>

namespace {

// The first snprintf only measures, the second writes; the extra 1 is for the closing zero that
// std::string keeps room for.
std::string format(const char* fmt, auto... args)
{
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

}  // namespace

NodeInfoLines node_info_lines(const NodeRecord& rec, uint16_t zone, uint16_t net, uint16_t node)
{
    NodeInfoLines lines;
    lines.address = format("%u:%u/%u (%s, %s)", unsigned{zone}, unsigned{net}, unsigned{node},
                           node_text(rec.name).c_str(), node_text(rec.city).c_str());
    // The password is never shown: one asterisk per character.
    const std::string masked(node_text(rec.password).size(), '*');
    // At most eight asterisks are printed. A rate of 32 shows as 32 * 300 = 9600 bd.
    lines.details = format("%s * %.8s * %u bd * %d cst * Hub: %u * ", node_text(rec.phone).c_str(),
                           masked.c_str(), unsigned{rec.rate} * 300u, int{rec.cost}, unsigned{rec.hub}) +
                    node_flag_names(rec.flags, rec.modem);
    return lines;
}
