#include "nntp/commands.h"

#include <strings.h>

// The server only reads and posts: MODE READER changes nothing.
void cmd_mode(Session& s, const NntpCommand& c)
{
    if (strcasecmp(c.args[0].c_str(), "READER") != 0) {
        s.reply(501, "Unknown MODE variant");
        return;
    }
    s.reply(200, std::string(pmnntp_version) + " ready, posting allowed");
}
