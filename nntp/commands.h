#pragma once
// The commands of the server, one function each; session_command finds them by their
// first word and has checked the number of arguments.
#include "nntp/command.h"
#include "nntp/session.h"

// The articles an OVER or HDR names with its argument arg: a range of the selected group,
// else the current article. False after the error response.
bool over_range(Session& s, const NntpCommand& c, size_t arg, ArticleRange& range);

void cmd_capabilities(Session& s, const NntpCommand& c);
void cmd_mode(Session& s, const NntpCommand& c);
void cmd_list(Session& s, const NntpCommand& c);
void cmd_group(Session& s, const NntpCommand& c);
void cmd_listgroup(Session& s, const NntpCommand& c);
void cmd_article(Session& s, const NntpCommand& c);
void cmd_head(Session& s, const NntpCommand& c);
void cmd_body(Session& s, const NntpCommand& c);
void cmd_stat(Session& s, const NntpCommand& c);
void cmd_over(Session& s, const NntpCommand& c);
void cmd_hdr(Session& s, const NntpCommand& c);
void cmd_next(Session& s, const NntpCommand& c);
void cmd_last(Session& s, const NntpCommand& c);
void cmd_date(Session& s, const NntpCommand& c);
void cmd_newgroups(Session& s, const NntpCommand& c);
void cmd_post(Session& s, const NntpCommand& c);
void cmd_help(Session& s, const NntpCommand& c);
void cmd_quit(Session& s, const NntpCommand& c);
