#include "base/base_rewrite_text.h"

#include "base/range_lock.h"

#include <cerrno>
#include <cstdio>
#include <string>

int base_rewrite_text(File& ktext, uint32_t offset, std::string_view bytes, uint32_t lock_length,
                      RetryRule rule)
{
    if (bytes.size() + 1 > lock_length)
        return EINVAL;
    RangeLock lock;
    if (int err = lock.acquire(ktext, offset, lock_length, rule))
        return err;
    if (ktext.seek(offset, SEEK_SET) < 0)
        return errno ? errno : EIO;
    // The text and its NUL go in one write, so that no moment leaves a text without its end.
    std::string stored(bytes);
    stored.push_back('\0');
    if (ktext.write(stored.data(), stored.size()) != static_cast<int64_t>(stored.size()))
        return EIO;
    return 0;
}
