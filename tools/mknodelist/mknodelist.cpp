// mknodelist DIR [--nodes N] [--userlist-mb M]
#include "tools/mknodelist/mknodelist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the options, then writes the nodelist and the user list. A number left at 0 picks the demo
// set for its part, so a large nodelist can go with the demo users and the other way round. The
// arguments are checked before anything is written.
const char usage[] =
    "usage: mknodelist DIR [--nodes N] [--userlist-mb M]\n"
    "Writes NODELIST.IDX, NODELIST.DAT and FIDOUSER.LST into DIR: the few nodes and users\n"
    "of the demo board, or with --nodes N nodes and with --userlist-mb a user list of M\n"
    "megabytes, made up for the benchmarks (0 keeps the demo set).\n";

int refuse(const char* why, const char* arg)
{
    std::fprintf(stderr, "mknodelist: %s %s\n%s", why, arg, usage);
    return 2;
}

// A count, all digits (0 keeps the demo set).
bool read_count(const char* text, unsigned long& value)
{
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    // strtoul would also take leading blanks and a sign, so the first character must be a digit;
    // the test of end refuses 12x.
    return *text >= '0' && *text <= '9' && *end == '\0';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '\0') {
        std::fputs(usage, stderr);
        return 2;
    }
    if (argv[1][0] == '-')
        return refuse("unknown option", argv[1]);
    std::string dir = argv[1];
    // File names are appended to dir without a separator, so it must end in a slash.
    if (dir.back() != '/')
        dir += '/';
    uint32_t nodes = 0;
    unsigned megabytes = 0;
    for (int i = 2; i < argc; ++i) {
        const bool is_nodes = std::strcmp(argv[i], "--nodes") == 0;
        if (!is_nodes && std::strcmp(argv[i], "--userlist-mb") != 0)
            return refuse("unknown option", argv[i]);
        unsigned long value = 0;
        if (i + 1 >= argc || !read_count(argv[i + 1], value))
            return refuse("a number must follow", argv[i]);
        // Steps over the number. When an option is repeated, the last one counts.
        ++i;
        if (is_nodes)
            nodes = static_cast<uint32_t>(value);
        else
            megabytes = static_cast<unsigned>(value);
    }
    // If the nodelist fails, the user list is not tried.
    const bool ok = write_nodelist(dir, nodes ? synthetic_nodes(nodes) : demo_nodes()) &&
                    write_file(dir + "FIDOUSER.LST", megabytes ? synthetic_users(megabytes) : demo_users());
    if (!ok) {
        std::fprintf(stderr, "mknodelist: can't write the files in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
