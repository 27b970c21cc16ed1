#pragma once
// Bounded retries with fixed pauses, the way every access to the base waits out other
// programs: an attempt, then up to `retries` further attempts `pause_ms` apart.
#include <climits>
#include <cstdint>
#include <functional>

struct RetryRule {
    unsigned retries = 0;
    uint32_t pause_ms = 0;
};

// Retries without limit (the import's "until the lock is granted").
inline constexpr unsigned retry_forever = UINT_MAX;

// The run time's blocking lock: ten attempts one second apart.
inline constexpr RetryRule lock_retry_rule{9, 1000};

// Runs attempt until it returns true or the retries are used up; before_pause (when set)
// runs before each pause. Returns the result of the last attempt.
bool base_retry(RetryRule rule, const std::function<bool()>& attempt,
                const std::function<void()>& before_pause = {});
