#include "nntp/commands.h"

#include "nntp/overview.h"

namespace {

// A field of an overview line: tabs and line ends become blanks.
std::string field(std::string_view value)
{
    std::string out(value);
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string over_line(uint32_t number, const OverviewLine& l)
{
    return std::to_string(number) + "\t" + field(l.subject) + "\t" + field(l.from) + "\t" + field(l.date) + "\t" +
           field(l.message_id) + "\t" + field(l.references) + "\t" + std::to_string(l.bytes) + "\t" +
           std::to_string(l.lines);
}

}  // namespace

bool over_range(Session& s, const NntpCommand& c, size_t arg, ArticleRange& range)
{
    if (!s.group) {
        s.reply(412, "No newsgroup selected");
        return false;
    }
    if (c.args.size() <= arg) {
        if (s.article == 0) {
            s.reply(420, "Current article number is invalid");
            return false;
        }
        range = {s.article, s.article};
        return true;
    }
    if (!parse_range(c.args[arg], range)) {
        s.reply(501, "Syntax error in range");
        return false;
    }
    return true;
}

void cmd_over(Session& s, const NntpCommand& c)
{
    if (!c.args.empty() && is_message_id(c.args[0]) && c.verb == "OVER") {
        const NntpGroup* group = nullptr;
        uint16_t number = 0;
        OverviewLine line;
        if (!overview_find(c.args[0], group, number) || !overview_one(*group, number, line)) {
            s.reply(430, "No article with that message-id");
            return;
        }
        s.reply(224, "Overview information follows");
        s.send_line(over_line(0, line));
        s.end_block();
        return;
    }
    ArticleRange range;
    if (!over_range(s, c, 0, range))
        return;
    bool any = false;
    const int rc = overview_range(*s.group, range, [&](const std::vector<OverviewLine>& lines) {
        if (!any)
            s.reply(224, "Overview information follows");
        any = true;
        for (const OverviewLine& l : lines)
            s.send_line(over_line(l.number, l));
        return s.flush();
    });
    if (any)
        s.end_block();
    else if (rc != 0)
        s.reply(403, "The area's header file cannot be read now");
    else
        s.reply(423, "No articles in that range");
}
