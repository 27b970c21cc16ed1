#include "nntp/commands.h"

void cmd_quit(Session& s, const NntpCommand&)
{
    s.reply(205, "Closing connection");
    s.end();
}
