#include "nntp/article.h"

#include "core/area_record.h"
#include "core/charset_ids.h"
#include "nntp/mime.h"
#include "platform/utf8.h"
#include "reader/command_loop.h"

#include <algorithm>
#include <strings.h>

namespace {

// The longest value an X-FTN- header is given (a header line stays below 998 bytes).
constexpr size_t extra_value_max = 900;

constexpr std::string_view enciphered_notice =
    "[This text is enciphered. penmark shows it to the reader who types its key.]";

std::string field_text(const char* data, size_t size)
{
    return std::string(data, strnlen(data, size));
}

bool marker_line_at(std::string_view text, size_t at)
{
    return at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n';
}

// The first place near the start where the marker stands as a line of its own.
size_t marker_near_start(std::string_view text, std::string_view marker)
{
    constexpr size_t near = 512;
    for (size_t at = text.find(marker); at != std::string_view::npos && at < near; at = text.find(marker, at + 1))
        if (marker_line_at(text, at))
            return at;
    return std::string_view::npos;
}

// An enciphered part is never served: ENCRYPTX up to its end marker line, and a NEWDES
// text from its marker on, become a line that says so.
void hide_enciphered(std::string& text)
{
    const size_t newdes = marker_near_start(text, "\x01" "ENCRYPTION: NEWDES V1.0\r");
    if (newdes != std::string::npos) {
        text.replace(newdes, std::string::npos, std::string(enciphered_notice) + "\r");
        return;
    }
    const size_t x = marker_near_start(text, "\x01" "ENCRYPTX\r");
    if (x == std::string::npos)
        return;
    constexpr std::string_view end_marker = "\x01" "ENDCRYPTX\r";
    size_t end = std::string::npos;
    for (size_t at = text.find('\x01', x + 1); at != std::string::npos; at = text.find('\x01', at + 1)) {
        if (text.size() - at >= end_marker.size() &&
            strncasecmp(text.c_str() + at, end_marker.data(), end_marker.size()) == 0) {
            end = at + end_marker.size();
            break;
        }
    }
    text.replace(x, end == std::string::npos ? std::string::npos : end - x, std::string(enciphered_notice) + "\r");
}

// A kludge line (after its ^A) as an X-FTN- header line: the keyword up to ":" or a blank
// names it. Nothing for a keyword a header name cannot hold.
void add_extra_header(std::string& extra, std::string_view kludge)
{
    size_t k = 0;
    while (k < kludge.size() && kludge[k] != ':' && kludge[k] != ' ' && kludge[k] != '\t') {
        const auto c = static_cast<unsigned char>(kludge[k]);
        if (c <= 0x20 || c >= 0x7f)
            return;
        ++k;
    }
    if (k == 0 || k > 60)
        return;
    std::string_view value = kludge.substr(k);
    if (!value.empty() && value[0] == ':')
        value.remove_prefix(1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    std::string v(value.substr(0, extra_value_max));
    // A cut through a character leaves no broken sequence behind.
    v = utf8_sanitise(v);
    for (char& c : v)
        if (c == '\t')
            c = ' ';
    extra += "X-FTN-";
    extra += kludge.substr(0, k);
    extra += ": ";
    extra += header_encode(v);
    extra += "\r\n";
}

bool starts_with(std::string_view line, std::string_view prefix)
{
    return line.substr(0, prefix.size()) == prefix;
}

// The body lines of a UTF-8 text: kludge lines become X-FTN- headers, SEEN-BY lines after
// the last origin line are left out, every other line ends in CR LF.
void split_body(std::string_view text, ArticleFacts& out)
{
    size_t last_origin = text.rfind("\r * Origin:");
    if (last_origin == std::string_view::npos && text.substr(0, 10) == " * Origin:")
        last_origin = 0;
    out.body.reserve(text.size() + text.size() / 16);
    std::string pending_blank;  // empty lines wait until a line follows them
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = text.substr(i, end - i);
        const size_t at = i;
        i = end;
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
        if (!line.empty() && line[0] == '\x01') {
            add_extra_header(out.extra, line.substr(1));
            continue;
        }
        if (starts_with(line, "SEEN-BY:") && (last_origin == std::string_view::npos || at > last_origin))
            continue;
        if (line.empty()) {
            pending_blank += "\r\n";
            continue;
        }
        out.lines += static_cast<uint32_t>(pending_blank.size() / 2) + 1;
        out.body += pending_blank;
        pending_blank.clear();
        out.body += line;
        out.body += "\r\n";
    }
}

}  // namespace

void article_facts(const NntpGroup& group, const MsgHeader& header, std::string text, ArticleFacts& out)
{
    out = ArticleFacts();
    const std::string msgid = kludge_value(text, "MSGID:", 200);
    out.message_id = msgid.empty() ? message_id_without_msgid(group, header) : message_id_from_msgid(msgid);
    const std::string reply = kludge_value(text, "REPLY:", 200);
    if (!reply.empty())
        out.reply_id = message_id_from_msgid(reply);
    out.reply_link = header.reply_to;

    const CharsetId& set = stored_text_charset(text);
    const bool keep_8d = charset_keeps_8d(set);
    auto to_utf8 = [&set, keep_8d](std::string bytes) {
        // ASCII reads the same in every set the board knows.
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return bytes;
        if (!keep_8d)
            bytes.erase(std::remove(bytes.begin(), bytes.end(), '\x8d'), bytes.end());
        std::string utf8;
        if (!charset_to_utf8(bytes, set, utf8))
            utf8 = utf8_sanitise(bytes);
        return utf8;
    };

    const NetAddress origin = message_origin(group, header, text);
    out.from = from_header(to_utf8(field_text(header.from.data(), header.from.size())), origin);
    out.subject = header_encode(to_utf8(field_text(header.subject.data(), header.subject.size())));
    // Without a TZUTC kludge a message written on this board is in its own time zone.
    int tz = 0;
    const DateZone zone = parse_tzutc(kludge_value(text, "TZUTC:", 20), tz) ? DateZone::given
                          : (header.attr & attr_local)                       ? DateZone::local
                                                                             : DateZone::unknown;
    out.date = article_date(header, zone, tz);
    const std::string to = to_utf8(field_text(header.to.data(), header.to.size()));
    if (!to.empty())
        out.extra += "X-FTN-To: " + header_encode(to) + "\r\n";

    hide_enciphered(text);
    split_body(to_utf8(std::move(text)), out);
}
