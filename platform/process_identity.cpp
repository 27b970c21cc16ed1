#include "platform/process_identity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// The state letter and start time of /proc/<pid>/stat; false when there is no such process.
bool read_stat(long pid, char& state, unsigned long long& start)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The command name in parentheses may hold blanks and parentheses: fields follow the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return false;
    const char* p = stat.c_str() + close + 1;
    char* end = nullptr;
    for (int field = 3; field <= 22; ++field) {
        while (*p == ' ')
            ++p;
        if (!*p)
            return false;
        if (field == 3) {
            state = *p;
        } else if (field == 22) {
            start = std::strtoull(p, &end, 10);
            return end != p;
        }
        while (*p && *p != ' ')
            ++p;
    }
    return false;
}

ProcessIdentity self()
{
    ProcessIdentity me;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0)
        me.host = host;
    me.pid = static_cast<long>(getpid());
    char state = 0;
    read_stat(me.pid, state, me.start);
    return me;
}

}  // namespace

const ProcessIdentity& process_identity()
{
    // A forked child is another process: the identity is taken again when the number changed.
    thread_local ProcessIdentity me;
    if (me.pid != static_cast<long>(getpid()))
        me = self();
    return me;
}

bool process_running(long pid, unsigned long long start)
{
    char state = 0;
    unsigned long long started = 0;
    if (pid <= 0 || !read_stat(pid, state, started))
        return false;
    return state != 'Z' && state != 'X' && started == start;
}
