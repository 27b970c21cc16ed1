/*
 * Sorts out the first argument before start-up proper, so that help or a mistyped option ends the
 * program early.
 */
#include "penmark/startup.h"

#include <cstdio>
#include <cstring>

namespace {

const char usage[] =
    "usage: penmark [CONFIG-FILE [APPLICATION]]\n"
    "Reads and writes the messages of a Korrin board in the terminal, and tosses and scans\n"
    "its FidoNet mail. CONFIG-FILE (else $PENMCFG, else PENMARK.CFG from the current\n"
    "directory, PATH or KPATH) is read from its first line to its first ENDAPP, or, with an\n"
    "APPLICATION name (else $PENMAPP), from the line APPLICATION name to the next ENDAPP.\n"
    "A configuration file whose name starts with \"-\" is given as ./NAME.\n";

}  // namespace

int startup_options(int argc, char** argv)
{
    // A lone "-" counts as a name, not an option, and so does a missing or empty argument.
    if (argc < 2 || !argv[1] || argv[1][0] != '-' || argv[1][1] == '\0')
        return -1;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    // For example, "-x" is named in the message and gives status 1; later arguments are not
    // examined.
    std::fprintf(stderr, "penmark: unknown option %s\n%s", argv[1], usage);
    return 1;
}
