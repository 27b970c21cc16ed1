/*
 * The attempt counts as done on any result but EACCES, so success and final errors both end the
 * retries; err, not base_retry's result, tells them apart.
 */
#include "base/base_open.h"

#include <cerrno>

int base_open(File& file, const std::string& name, FileAccess access, unsigned flags,
              RetryRule rule, const std::function<void()>& before_pause)
{
    int err = 0;
    base_retry(
        rule,
        [&] {
            err = file.open(name, access, FileShare::deny_none, flags);
            return err != EACCES;
        },
        before_pause);
    return err;
}
