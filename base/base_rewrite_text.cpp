#include "base/base_rewrite_text.h"

#include "base/range_lock.h"

#include <cerrno>
#include <cstdio>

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
    static const char nul = '\0';
    if (ktext.write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size()) ||
        ktext.write(&nul, 1) != 1)
        return EIO;
    return 0;
}
