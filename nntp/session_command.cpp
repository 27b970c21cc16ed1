/*
 * Maps command verbs to their handlers. session_command parses a line, looks the verb up in the
 * commands table, checks the argument count and calls the handler with the session to reply on.
 * cmd_help prints the usage column of the same table, so a new row is dispatched and listed by
 * HELP at once.
 */
#include "nntp/commands.h"

namespace {

struct CommandRow {
    const char* verb;
    void (*run)(Session&, const NntpCommand&);
    // Both bounds are inclusive and are checked before run is called, so a handler can count on
    // its required arguments: GROUP has 1 and 1, and a bare GROUP gets 501.
    size_t min_args;
    size_t max_args;
    const char* usage;  // for HELP
};

// XOVER and XHDR are the forms of RFC 2980 that newsreaders still send.
constexpr CommandRow commands[] = {
    {"ARTICLE", cmd_article, 0, 1, "ARTICLE [message-id|number]"},
    {"BODY", cmd_body, 0, 1, "BODY [message-id|number]"},
    {"CAPABILITIES", cmd_capabilities, 0, 1, "CAPABILITIES [keyword]"},
    {"DATE", cmd_date, 0, 0, "DATE"},
    {"GROUP", cmd_group, 1, 1, "GROUP newsgroup"},
    {"HDR", cmd_hdr, 1, 2, "HDR field [message-id|range]"},
    {"HEAD", cmd_head, 0, 1, "HEAD [message-id|number]"},
    {"HELP", cmd_help, 0, 0, "HELP"},
    {"LAST", cmd_last, 0, 0, "LAST"},
    {"LIST", cmd_list, 0, 2, "LIST [ACTIVE|NEWSGROUPS [wildmat]|OVERVIEW.FMT|HEADERS]"},
    {"LISTGROUP", cmd_listgroup, 0, 2, "LISTGROUP [newsgroup [range]]"},
    {"MODE", cmd_mode, 1, 1, "MODE READER"},
    {"NEWGROUPS", cmd_newgroups, 2, 3, "NEWGROUPS [yy]yymmdd hhmmss [GMT]"},
    {"NEXT", cmd_next, 0, 0, "NEXT"},
    {"OVER", cmd_over, 0, 1, "OVER [message-id|range]"},
    {"POST", cmd_post, 0, 0, "POST"},
    {"QUIT", cmd_quit, 0, 0, "QUIT"},
    {"STAT", cmd_stat, 0, 1, "STAT [message-id|number]"},
    {"XHDR", cmd_hdr, 1, 2, "XHDR field [message-id|range]"},
    {"XOVER", cmd_over, 0, 1, "XOVER [range]"},
};

}  // namespace

void session_command(Session& session, std::string_view line)
{
    NntpCommand command;
    if (!parse_command(line, command)) {
        session.reply(501, "Syntax error");
        return;
    }
    for (const CommandRow& row : commands) {
        // The comparison is exact and the table is in upper case, so a verb matches only if
        // parse_command delivers it in upper case.
        if (command.verb != row.verb)
            continue;
        if (command.args.size() < row.min_args || command.args.size() > row.max_args)
            session.reply(501, std::string("Syntax error, usage: ") + row.usage);
        else
            row.run(session, command);
        // Ends the search after a wrong argument count too; otherwise the client would get a
        // second reply, 500.
        return;
    }
    session.reply(500, "Unknown command");
}

void cmd_help(Session& s, const NntpCommand&)
{
    s.reply(100, "Help text follows");
    for (const CommandRow& row : commands)
        s.send_line(std::string("  ") + row.usage);
    s.end_block();
}
