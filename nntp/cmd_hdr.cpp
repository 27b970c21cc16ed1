#include "nntp/commands.h"

#include "nntp/overview.h"

#include <strings.h>

namespace {

bool same(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// The value of field in an overview line; false for a field the overview does not hold.
bool overview_value(const std::string& name, const OverviewLine& l, std::string& value)
{
    if (same(name, "Subject"))
        value = l.subject;
    else if (same(name, "From"))
        value = l.from;
    else if (same(name, "Date"))
        value = l.date;
    else if (same(name, "Message-ID"))
        value = l.message_id;
    else if (same(name, "References"))
        value = l.references;
    else if (same(name, ":bytes") || same(name, "Bytes"))
        value = std::to_string(l.bytes);
    else if (same(name, ":lines") || same(name, "Lines"))
        value = std::to_string(l.lines);
    else
        return false;
    return true;
}

// The value of a header line of an article's head (its first occurrence), or empty.
std::string head_value(const std::string& head, const std::string& name)
{
    size_t i = 0;
    while (i < head.size()) {
        size_t end = head.find("\r\n", i);
        end = end == std::string::npos ? head.size() : end;
        const std::string_view line(head.data() + i, end - i);
        if (line.size() > name.size() && line[name.size()] == ':' && strncasecmp(line.data(), name.c_str(), name.size()) == 0) {
            std::string_view v = line.substr(name.size() + 1);
            while (!v.empty() && v.front() == ' ')
                v.remove_prefix(1);
            return std::string(v);
        }
        i = end + 2;
    }
    return {};
}

// The value of field for article number: from the overview where it holds the field,
// else from the article's head.
bool value_of(const NntpGroup& g, uint16_t number, const OverviewLine& l, const std::string& name, std::string& value)
{
    if (overview_value(name, l, value))
        return true;
    ServedArticle a;
    if (article_load(g, number, a) != LoadResult::ok)
        return false;
    value = head_value(a.head, name);
    return true;
}

}  // namespace

void cmd_hdr(Session& s, const NntpCommand& c)
{
    const bool rfc2980 = c.verb == "XHDR";
    const int ok_code = rfc2980 ? 221 : 225;
    const std::string& name = c.args[0];
    if (c.args.size() == 2 && is_message_id(c.args[1])) {
        const NntpGroup* group = nullptr;
        uint16_t number = 0;
        OverviewLine line;
        std::string value;
        if (!overview_find(c.args[1], group, number) || !overview_one(*group, number, line) ||
            !value_of(*group, number, line, name, value)) {
            s.reply(430, "No article with that message-id");
            return;
        }
        s.reply(ok_code, "Headers follow");
        s.send_line((rfc2980 ? line.message_id : std::string("0")) + " " + value);
        s.end_block();
        return;
    }
    ArticleRange range;
    if (!over_range(s, c, 1, range))
        return;
    bool any = false;
    const NntpGroup& g = *s.group;
    overview_range(g, range, [&](const std::vector<OverviewLine>& lines) {
        if (!any)
            s.reply(ok_code, "Headers follow");
        any = true;
        for (const OverviewLine& l : lines) {
            std::string value;
            if (value_of(g, l.number, l, name, value))
                s.send_line(std::to_string(l.number) + " " + value);
        }
        return s.flush();
    });
    if (any)
        s.end_block();
    else
        s.reply(423, "No articles in that range");
}
