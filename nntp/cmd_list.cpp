#include "nntp/commands.h"

#include <strings.h>

namespace {

bool same(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

bool selected(const NntpCommand& c, const NntpGroup& g)
{
    return c.args.size() < 2 || wildmat_match(c.args[1], g.name);
}

void list_active(Session& s, const NntpCommand& c)
{
    s.reply(215, "List of newsgroups follows");
    for (const NntpGroup& g : nntp_groups()) {
        if (!selected(c, g))
            continue;
        s.send_line(group_active_line(g));
    }
    s.end_block();
}

void list_newsgroups(Session& s, const NntpCommand& c)
{
    s.reply(215, "List of newsgroups follows");
    for (const NntpGroup& g : nntp_groups()) {
        if (!selected(c, g))
            continue;
        std::string description;
        for (char ch : g.description)
            description += ch == '\t' ? ' ' : ch;
        s.send_line(g.name + "\t" + description);
    }
    s.end_block();
}

void list_overview_fmt(Session& s)
{
    s.reply(215, "Order of fields in overview database");
    for (const char* field : {"Subject:", "From:", "Date:", "Message-ID:", "References:", ":bytes", ":lines"})
        s.send_line(field);
    s.end_block();
}

void list_headers(Session& s)
{
    s.reply(215, "Headers and metadata items supported");
    s.send_line(":");
    s.send_line(":bytes");
    s.send_line(":lines");
    s.end_block();
}

}  // namespace

void cmd_list(Session& s, const NntpCommand& c)
{
    const std::string keyword = c.args.empty() ? "ACTIVE" : c.args[0];
    if (same(keyword, "ACTIVE")) {
        list_active(s, c);
    } else if (same(keyword, "NEWSGROUPS")) {
        list_newsgroups(s, c);
    } else if (same(keyword, "OVERVIEW.FMT") && c.args.size() == 1) {
        list_overview_fmt(s);
    } else if (same(keyword, "HEADERS") && c.args.size() == 1) {
        list_headers(s);
    } else if (same(keyword, "ACTIVE.TIMES") || same(keyword, "DISTRIB.PATS") || same(keyword, "MOTD") ||
               same(keyword, "SUBSCRIPTIONS") || same(keyword, "DISTRIBUTIONS") || same(keyword, "COUNTS")) {
        s.reply(503, "This server keeps no such list");
    } else {
        s.reply(501, "Unknown LIST keyword");
    }
}
