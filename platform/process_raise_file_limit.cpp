/*
 * Raises only the soft limit, capped by the hard one: soft 1024, hard 4096 and count 8000 give
 * 4096.
 */
#include "platform/process_raise_file_limit.h"

#include <sys/resource.h>

void process_raise_file_limit(unsigned count)
{
    rlimit lim {};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur >= count)
        return;
    lim.rlim_cur = count;
    if (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < count)
        lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);
}
