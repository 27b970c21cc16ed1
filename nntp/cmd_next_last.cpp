#include "nntp/commands.h"

#include "nntp/overview.h"

namespace {

void step(Session& s, bool forward)
{
    if (!s.group) {
        s.reply(412, "No newsgroup selected");
        return;
    }
    if (s.article == 0) {
        s.reply(420, "No current article selected");
        return;
    }
    const uint16_t n = group_step(*s.group, s.article, forward);
    if (n == 0) {
        s.reply(forward ? 421 : 422, forward ? "No next article in this group" : "No previous article in this group");
        return;
    }
    OverviewLine line;
    if (!overview_one(*s.group, n, line)) {
        s.reply(403, "The article cannot be read now");
        return;
    }
    s.article = n;
    s.reply(223, std::to_string(n) + " " + line.message_id + " retrieved");
}

}  // namespace

void cmd_next(Session& s, const NntpCommand&)
{
    step(s, true);
}

void cmd_last(Session& s, const NntpCommand&)
{
    step(s, false);
}
