/*
 * Counts failed attempts in done and pauses only between attempts, not after the last: 9 retries
 * of 1000 ms make ten attempts and nine pauses.
 */
#include "base/base_retry.h"

#include "platform/clock.h"

bool base_retry(RetryRule rule, const std::function<bool()>& attempt,
                const std::function<void()>& before_pause)
{
    for (unsigned done = 0;; ++done) {
        if (attempt())
            return true;
        if (rule.retries != retry_forever && done >= rule.retries)
            return false;
        if (before_pause)
            before_pause();
        clock_sleep_ms(rule.pause_ms);
    }
}
