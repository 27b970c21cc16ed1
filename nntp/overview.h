#pragma once
// What the server knows of every article it has served: the fields of its overview line
// and its message-id, kept per area and looked up by message-id. An entry is made from
// the stored message the first time it is asked for and made again when the message's
// header changes (its text moved, its names or date edited); everything else is read
// afresh from the base for each command, so the groups follow what other programs write.
// The base's files are read under the cache's lock, but nothing is ever sent to a client
// while it is held.
#include "nntp/article.h"
#include "nntp/command.h"
#include "nntp/groups.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct OverviewLine {
    uint16_t number = 0;
    std::string subject, from, date, message_id, references;
    uint32_t bytes = 0;
    uint32_t lines = 0;
};

// Articles are handed on in runs of at most this many, each made under the lock and
// sent without it.
inline constexpr size_t overview_run = 1000;

// The overview lines of the articles the group serves within range, handed to send in
// runs; send returns false to stop. 0, or the code of a failed read of the header file.
int overview_range(const NntpGroup& group, ArticleRange range,
                   const std::function<bool(const std::vector<OverviewLine>&)>& send);

// The overview line of article number of the group; false when the group does not serve
// it or it cannot be read now.
bool overview_one(const NntpGroup& group, uint16_t number, OverviewLine& out);

// One article as ARTICLE, HEAD and BODY send it.
struct ServedArticle {
    uint16_t number = 0;
    ArticleFacts facts;
    std::string head;  // with its References line
};
enum class LoadResult { ok, not_served, unreadable };
LoadResult article_load(const NntpGroup& group, uint16_t number, ServedArticle& out);

// The group and number of the article with that message-id (any case), when a group
// serves it.
bool overview_find(std::string_view message_id, const NntpGroup*& group, uint16_t& number);

// Forgets everything (the tests start each board afresh).
void overview_clear();
