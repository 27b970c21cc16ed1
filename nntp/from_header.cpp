#include "nntp/article.h"

#include "core/config.h"
#include "nntp/mime.h"
#include "platform/charset.h"
#include "platform/utf8.h"

#include <cctype>
#include <cstdio>

namespace {

bool ascii_printable(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    return true;
}

// The name as the display part of an address: bare when it is plain words, quoted when
// it holds specials, encoded words when it is not ASCII.
std::string display_name(std::string_view name)
{
    if (!ascii_printable(name) || name.find("=?") != std::string_view::npos)
        return header_encode(name);
    if (name.find_first_of("()<>[]:;@\\,.\"") == std::string_view::npos)
        return std::string(name);
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The name as the local part: its atext characters (others as their ASCII look-alikes,
// where they have one), blanks as "_".
std::string local_part(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const char32_t ch = utf8_next(name, i);
        const char c = ch < 0x80 ? static_cast<char>(ch) : ascii_lookalike(ch);
        const auto b = static_cast<unsigned char>(c);
        if (c == 0)
            continue;
        if (std::isalnum(b) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos)
            out += c;
        else if ((c == ' ' || c == '.') && !out.empty() && out.back() != '_' && out.back() != '.')
            out += c == ' ' ? '_' : '.';
    }
    while (!out.empty() && (out.back() == '_' || out.back() == '.'))
        out.pop_back();
    return out.empty() ? std::string("sysop") : out;
}

}  // namespace

std::string ftn_host_name(const NetAddress& address)
{
    std::string domain = address.domain && !address.domain->empty()   ? *address.domain
                         : !config.addresses.empty()                  ? config.addresses.front().domain
                                                                      : std::string();
    std::string host;
    for (char c : domain) {
        const auto b = static_cast<unsigned char>(c);
        host += std::isalnum(b) || c == '-' || c == '.' ? static_cast<char>(std::tolower(b)) : '-';
    }
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    while (!host.empty() && host.front() == '.')
        host.erase(0, 1);
    if (host.empty() || host == "fidonet")
        host = "fidonet.org";
    char text[80];
    if (address.point != 0)
        std::snprintf(text, sizeof text, "p%u.f%u.n%u.z%u.", address.point, address.node, address.net, address.zone);
    else
        std::snprintf(text, sizeof text, "f%u.n%u.z%u.", address.node, address.net, address.zone);
    return text + host;
}

std::string from_header(std::string_view name, const NetAddress& address)
{
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    const std::string mailbox = "<" + local_part(name) + "@" + ftn_host_name(address) + ">";
    if (name.empty())
        return mailbox;
    return display_name(name) + " " + mailbox;
}
