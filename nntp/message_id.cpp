#include "nntp/article.h"

#include <cctype>
#include <cstdio>

namespace {

// Characters a message-id keeps: letters, digits and the rest of RFC 5322's atext but "%".
bool kept(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return std::isalnum(b) || std::string_view("!#$&'*+-/=?^_`{|}~.").find(c) != std::string_view::npos;
}

void append_escaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (kept(c)) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", static_cast<unsigned char>(c));
            out += hex;
        }
    }
}

// FNV-1a, 64 bits.
uint64_t hash_bytes(uint64_t h, std::string_view bytes)
{
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace

std::string message_id_from_msgid(std::string_view msgid)
{
    const size_t blank = msgid.find_last_of(" \t");
    std::string_view origin = blank == std::string_view::npos ? msgid : msgid.substr(0, blank);
    std::string_view serial = blank == std::string_view::npos ? std::string_view() : msgid.substr(blank + 1);
    while (!origin.empty() && (origin.back() == ' ' || origin.back() == '\t'))
        origin.remove_suffix(1);
    std::string address;
    for (char c : origin)
        address += (c == ':' || c == '/' || c == '@') ? '.' : c;
    std::string out = "<";
    append_escaped(out, serial.empty() ? std::string_view("0") : serial);
    out += '@';
    append_escaped(out, address.empty() ? std::string_view("ftn.invalid") : std::string_view(address));
    out += '>';
    return out;
}

std::string message_id_without_msgid(const NntpGroup& group, const MsgHeader& header)
{
    uint64_t h = 0xcbf29ce484222325ull;
    h = hash_bytes(h, std::string_view(header.from.data(), strnlen(header.from.data(), header.from.size())));
    h = hash_bytes(h, std::string_view(header.to.data(), strnlen(header.to.data(), header.to.size())));
    h = hash_bytes(h, std::string_view(header.subject.data(), strnlen(header.subject.data(), header.subject.size())));
    h = hash_bytes(h, std::string_view(header.date.data(), strnlen(header.date.data(), header.date.size())));
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%u:%u/%u.%u", header.orig_zone, header.orig_net, header.orig_node,
                  header.orig_point);
    h = hash_bytes(h, numbers);
    char text[40];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    std::string out = "<nomsgid.";
    out += text;
    out += '.';
    append_escaped(out, group.name);
    out += "@pmnntp.invalid>";
    return out;
}
