// mknodelist DIR [--nodes N] [--userlist-mb M]
#include "tools/mknodelist/mknodelist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The exit code is 2 for a missing directory, 1 for a failed write, 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mknodelist DIR [--nodes N] [--userlist-mb M]\n");
        return 2;
    }
    std::string dir = argv[1];
    // The file names are appended directly to dir; an empty dir means the current directory.
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    uint32_t nodes = 0;
    unsigned megabytes = 0;
    // Name and value go together, so a last option without a value is ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--nodes") == 0)
            nodes = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--userlist-mb") == 0)
            megabytes = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    // 0 picks the demo set, separately for each list.
    const bool ok = write_nodelist(dir, nodes ? synthetic_nodes(nodes) : demo_nodes()) &&
                    write_file(dir + "FIDOUSER.LST", megabytes ? synthetic_users(megabytes) : demo_users());
    if (!ok) {
        std::fprintf(stderr, "mknodelist: can't write the files in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
