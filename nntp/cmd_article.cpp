#include "nntp/commands.h"

#include "nntp/overview.h"

namespace {

enum class Part { article, head, body, stat };

// The article a retrieval command names: the current one, a number in the selected group
// (which becomes current) or a message-id. False after the error response.
bool target(Session& s, const NntpCommand& c, const NntpGroup*& group, uint16_t& number, bool& by_id)
{
    by_id = !c.args.empty() && is_message_id(c.args[0]);
    if (by_id) {
        if (!overview_find(c.args[0], group, number)) {
            s.reply(430, "No article with that message-id");
            return false;
        }
        return true;
    }
    if (!s.group) {
        s.reply(412, "No newsgroup selected");
        return false;
    }
    group = s.group;
    if (c.args.empty()) {
        if (s.article == 0) {
            s.reply(420, "Current article number is invalid");
            return false;
        }
        number = static_cast<uint16_t>(s.article);
        return true;
    }
    ArticleRange r;
    if (!parse_range(c.args[0], r) || r.low != r.high) {
        s.reply(501, "Syntax error: a message-id or an article number");
        return false;
    }
    if (r.low == 0 || r.low > UINT16_MAX || !group_has(*group, r.low)) {
        s.reply(423, "No article with that number");
        return false;
    }
    number = static_cast<uint16_t>(r.low);
    return true;
}

void retrieve(Session& s, const NntpCommand& c, Part part)
{
    const NntpGroup* group = nullptr;
    uint16_t number = 0;
    bool by_id = false;
    if (!target(s, c, group, number, by_id))
        return;
    const std::string shown = by_id ? "0" : std::to_string(number);
    if (part == Part::stat) {
        OverviewLine line;
        if (!overview_one(*group, number, line)) {
            s.reply(423, "No article with that number");
            return;
        }
        if (!by_id)
            s.article = number;
        s.reply(223, shown + " " + line.message_id);
        return;
    }
    ServedArticle a;
    switch (article_load(*group, number, a)) {
    case LoadResult::ok: break;
    case LoadResult::not_served: s.reply(by_id ? 430 : 423, "No such article"); return;
    case LoadResult::unreadable: s.reply(403, "The article cannot be read now"); return;
    }
    if (!by_id)
        s.article = number;
    const std::string& id = a.facts.message_id;
    switch (part) {
    case Part::article:
        s.reply(220, shown + " " + id);
        s.send_text(a.head);
        s.send_line("");
        s.send_text(a.facts.body);
        break;
    case Part::head:
        s.reply(221, shown + " " + id);
        s.send_text(a.head);
        break;
    case Part::body:
        s.reply(222, shown + " " + id);
        s.send_text(a.facts.body);
        break;
    case Part::stat: break;
    }
    s.end_block();
}

}  // namespace

void cmd_article(Session& s, const NntpCommand& c)
{
    retrieve(s, c, Part::article);
}

void cmd_head(Session& s, const NntpCommand& c)
{
    retrieve(s, c, Part::head);
}

void cmd_body(Session& s, const NntpCommand& c)
{
    retrieve(s, c, Part::body);
}

void cmd_stat(Session& s, const NntpCommand& c)
{
    retrieve(s, c, Part::stat);
}
