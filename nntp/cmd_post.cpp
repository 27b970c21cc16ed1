#include "nntp/commands.h"

#include "nntp/mime.h"
#include "nntp/post_store.h"
#include "nntp/posted_article.h"

#include <cctype>

namespace {

// What a client may send past the article limit before the connection is closed: the
// rest of a too large article is read (so that the answer comes in its place) only this far.
constexpr size_t overrun_max = 16 * 1024 * 1024;

enum class Received { whole, too_large, gone };

// The article lines up to the one holding only ".", dot-stuffing undone, each ending in
// CR LF. One longer than the limit is read to its end and dropped.
Received receive_article(Session& s, std::string& article)
{
    const size_t limit = s.options().max_article;
    size_t total = 0;
    bool too_large = false;
    std::string line;
    for (;;) {
        const ClientInput::Got got = s.input().next_line(line, limit, overrun_max);
        if (got == ClientInput::Got::line) {
            if (line == ".")
                return too_large ? Received::too_large : Received::whole;
            if (!line.empty() && line[0] == '.')
                line.erase(0, 1);
            total += line.size() + 2;
        } else if (got == ClientInput::Got::too_long) {
            total += limit + 1;
        } else {
            return Received::gone;
        }
        if (total > limit + overrun_max)
            return Received::gone;
        if (total > limit) {
            too_large = true;
            article.clear();
        } else {
            article += line;
            article += "\r\n";
        }
    }
}

// The name of an X-FTN-To field: the display part of "Name <address>", or all of it.
std::string to_name(const std::string* field)
{
    if (!field)
        return {};
    std::string v = header_decode(*field);
    const size_t angle = v.find('<');
    if (angle != std::string::npos)
        v.resize(angle);
    while (!v.empty() && (v.back() == ' ' || v.back() == '"'))
        v.pop_back();
    size_t start = 0;
    while (start < v.size() && (v[start] == ' ' || v[start] == '"'))
        ++start;
    return v.substr(start);
}

bool blank(const std::string& text)
{
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

void cmd_post(Session& s, const NntpCommand&)
{
    s.reply(340, "Send article to be posted; end it with a line holding only \".\"");
    if (!s.flush())
        return;
    std::string article;
    switch (receive_article(s, article)) {
    case Received::whole: break;
    case Received::too_large:
        s.reply(441, "Article too large: at most " + std::to_string(s.options().max_article) + " bytes");
        return;
    case Received::gone: s.end(); return;
    }

    PostedArticle posted;
    std::string why;
    if (!parse_posted_article(article, posted, why)) {
        s.reply(441, why);
        return;
    }
    const std::string* newsgroups = posted_header(posted, "Newsgroups");
    const std::vector<std::string> groups = newsgroups ? posted_groups(*newsgroups) : std::vector<std::string>();
    if (groups.empty()) {
        s.reply(441, "No Newsgroups field");
        return;
    }
    if (groups.size() > 1) {
        s.reply(441, "Crossposting is not allowed: one newsgroup an article");
        return;
    }
    const NntpGroup* group = nntp_group_find(groups[0]);
    if (!group) {
        s.reply(441, "No such newsgroup: " + groups[0]);
        return;
    }
    if (group->read_only) {
        s.reply(441, "The group " + group->name + " takes no posts");
        return;
    }
    const std::string* subject = posted_header(posted, "Subject");
    if (!subject) {
        s.reply(441, "No Subject field");
        return;
    }
    PostRequest request;
    if (!posted_body_text(posted, request.text, why)) {
        s.reply(441, why);
        return;
    }
    if (blank(request.text)) {
        s.reply(441, "The article has no text");
        return;
    }
    request.subject = header_decode(*subject);
    request.to = to_name(posted_header(posted, "X-FTN-To"));
    if (const std::string* refs = posted_header(posted, "References"))
        request.references = posted_last_reference(*refs);

    const PostOutcome outcome = post_store(*group, request);
    if (!outcome.stored) {
        s.reply(441, outcome.why);
        return;
    }
    s.reply(240, "Article received " + outcome.message_id);
}
