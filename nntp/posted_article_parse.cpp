/*
 * Takes a posted article apart and turns its body into the text the base stores.
 * parse_posted_article comes first and yields header fields and a body with uniform line ends, on
 * which posted_header and posted_body_text then work. The body passes through fixed stages:
 * transfer encoding, charset, line ends, flowed lines, trailing empty lines. The last two
 * functions take a bare field value and need no parsed article. Nothing is kept between calls.
 */
#include "nntp/posted_article.h"

#include "nntp/mime.h"

#include <cctype>
#include <strings.h>

namespace {

// The result points into the argument's storage and must not outlive it.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    // The cast matters: tolower on a negative char is undefined, and bytes above 0x7f may be
    // negative.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A Content-Type value: its type/subtype in lower case, and its parameters.
struct ContentType {
    // Stands when the article has no Content-Type field at all, so such a post counts as plain
    // text.
    std::string type = "text/plain";
    std::string charset;
    bool flowed = false;
    bool delsp = false;
};

// Cuts the value at each semicolon. 'text/plain; charset="utf-8"; format=flowed' gives type
// text/plain, charset utf-8 without its quotes, and flowed true. Unknown parameters and those
// without "=" are skipped.
ContentType content_type(const std::string* value)
{
    ContentType ct;
    if (!value)
        return ct;
    std::string_view v = *value;
    size_t semi = v.find(';');
    ct.type = lower(trim(v.substr(0, semi)));
    while (semi != std::string_view::npos) {
        v.remove_prefix(semi + 1);
        semi = v.find(';');
        const std::string_view param = trim(v.substr(0, semi));
        const size_t eq = param.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string name = lower(trim(param.substr(0, eq)));
        std::string_view pv = trim(param.substr(eq + 1));
        // The size test keeps a lone quote from making size() - 2 wrap around.
        if (pv.size() >= 2 && pv.front() == '"' && pv.back() == '"')
            pv = pv.substr(1, pv.size() - 2);
        if (name == "charset")
            ct.charset = std::string(pv);
        else if (name == "format")
            ct.flowed = lower(pv) == "flowed";
        else if (name == "delsp")
            ct.delsp = lower(pv) == "yes";
    }
    return ct;
}

// Undoes format=flowed: a line that ends in a blank goes on in the next one.
std::string unflow(std::string_view text, bool delsp)
{
    // Expects lines ending in CR alone. "one \rtwo\r" becomes "one two\r", or "onetwo\r" with
    // delsp, where the blank only marks the break.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find('\r', i);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(i, end - i);
        i = end + 1;
        if (!line.empty() && line[0] == ' ')
            line.remove_prefix(1);  // space-stuffing
        // Tested after the stuffed blank is gone: a line of one blank is then empty and ends a
        // paragraph instead of joining the next. The signature mark "-- " ends in a blank but
        // keeps its line end.
        const bool soft = !line.empty() && line.back() == ' ' && line != "-- ";
        if (soft && delsp)
            line.remove_suffix(1);
        out += line;
        if (!soft)
            out += '\r';
    }
    return out;
}

}  // namespace

bool parse_posted_article(std::string_view article, PostedArticle& out, std::string& why)
{
    // Fields read before an error stay in out, so its contents count only when the result is true.
    out = PostedArticle();
    size_t i = 0;
    while (i < article.size()) {
        size_t end = article.find('\n', i);
        const size_t next = end == std::string_view::npos ? article.size() : end + 1;
        end = end == std::string_view::npos ? article.size() : end;
        std::string_view line = article.substr(i, end - i);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        i = next;
        if (line.empty())
            break;
        // Unfolding puts one blank in place of the line break and indent: "Subject: a" followed by
        // a tab and "b" gives "a b". A line holding only blanks lands here too and does not end
        // the head.
        if (line[0] == ' ' || line[0] == '\t') {
            if (out.headers.empty()) {
                why = "A continuation line before any header field";
                return false;
            }
            out.headers.back().second += ' ';
            out.headers.back().second += trim(line);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) {
            why = "A header line without a field name";
            return false;
        }
        // Names are limited to 0x21 to 0x7e, so "Subject : x" is refused for the blank before its
        // colon.
        for (size_t k = 0; k < colon; ++k) {
            const auto c = static_cast<unsigned char>(line[k]);
            if (c <= 0x20 || c >= 0x7f) {
                why = "A header field name with a blank or a control character";
                return false;
            }
        }
        out.headers.emplace_back(std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1))));
    }
    // Also reached when the article is empty or starts with an empty line.
    if (out.headers.empty()) {
        why = "An article without header fields";
        return false;
    }
    // The body keeps its lines; lone LF line ends become CR LF.
    for (; i < article.size();) {
        size_t end = article.find('\n', i);
        const size_t next = end == std::string_view::npos ? article.size() : end + 1;
        end = end == std::string_view::npos ? article.size() : end;
        std::string_view line = article.substr(i, end - i);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.body += line;
        out.body += "\r\n";
        i = next;
    }
    return true;
}

const std::string* posted_header(const PostedArticle& article, std::string_view name)
{
    // Sizes are compared first, so a name that is only a prefix does not match. The pointer
    // returned stays valid only while the article's headers are unchanged.
    for (const auto& [field, value] : article.headers)
        if (field.size() == name.size() && strncasecmp(field.data(), name.data(), name.size()) == 0)
            return &value;
    return nullptr;
}

bool posted_body_text(const PostedArticle& article, std::string& text, std::string& why)
{
    const ContentType ct = content_type(posted_header(article, "Content-Type"));
    if (ct.type != "text/plain") {
        why = "Only text/plain articles can be posted";
        return false;
    }
    const std::string* cte = posted_header(article, "Content-Transfer-Encoding");
    const std::string encoding = cte ? lower(trim(*cte)) : std::string("7bit");
    std::string bytes;
    if (encoding == "7bit" || encoding == "8bit" || encoding == "binary")
        bytes = article.body;
    else if (encoding == "quoted-printable")
        bytes = quoted_printable_decode(article.body);
    else if (encoding == "base64")
        bytes = base64_decode(article.body);
    else {
        why = "Unknown Content-Transfer-Encoding";
        return false;
    }
    std::string utf8;
    // The charset describes the decoded bytes, so the transfer encoding has to be undone first.
    if (!mime_charset_to_utf8(ct.charset, bytes, utf8)) {
        why = "Unknown charset " + ct.charset;
        return false;
    }
    // FidoNet lines end in CR alone.
    text.clear();
    text.reserve(utf8.size());
    // Drops the CR of each CR LF and writes the LF as CR, so "a\r\nb" becomes "a\rb". A lone LF
    // also becomes CR, and a lone CR stays.
    for (size_t k = 0; k < utf8.size(); ++k) {
        if (utf8[k] == '\r' && k + 1 < utf8.size() && utf8[k + 1] == '\n')
            continue;
        text += utf8[k] == '\n' ? '\r' : utf8[k];
    }
    if (ct.flowed)
        text = unflow(text, ct.delsp);
    // Trailing empty lines go but one line end stays: "hi\r\r\r" becomes "hi\r".
    while (text.size() >= 2 && text[text.size() - 1] == '\r' && text[text.size() - 2] == '\r')
        text.pop_back();
    return true;
}

std::vector<std::string> posted_groups(std::string_view newsgroups)
{
    std::vector<std::string> out;
    while (!newsgroups.empty()) {
        const size_t comma = newsgroups.find(',');
        std::string name;
        for (char c : newsgroups.substr(0, comma))
            if (c != ' ' && c != '\t')
                name += c;
        // An empty name starts as seen and is thus dropped. "a.b, A.B,,c" gives a.b and c: case is
        // ignored and the first spelling kept.
        bool seen = name.empty();
        for (const std::string& g : out)
            seen = seen || strcasecmp(g.c_str(), name.c_str()) == 0;
        if (!seen)
            out.push_back(name);
        if (comma == std::string_view::npos)
            break;
        newsgroups.remove_prefix(comma + 1);
    }
    return out;
}

std::string posted_last_reference(std::string_view references)
{
    const size_t close = references.rfind('>');
    if (close == std::string_view::npos)
        return {};
    // Searches backwards from the last ">", so "<a@x> <b@y>" gives "<b@y>", brackets included.
    const size_t open = references.rfind('<', close);
    if (open == std::string_view::npos)
        return {};
    return std::string(references.substr(open, close - open + 1));
}
