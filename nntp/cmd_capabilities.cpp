#include "nntp/commands.h"

void cmd_capabilities(Session& s, const NntpCommand&)
{
    s.reply(101, "Capability list:");
    s.send_line("VERSION 2");
    s.send_line(std::string("IMPLEMENTATION ") + pmnntp_version);
    s.send_line("READER");
    s.send_line("POST");
    s.send_line("HDR");
    s.send_line("LIST ACTIVE NEWSGROUPS OVERVIEW.FMT HEADERS");
    s.send_line("OVER MSGID");
    s.end_block();
}
