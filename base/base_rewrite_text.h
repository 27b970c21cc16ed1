#pragma once
#include "base/base_retry.h"
#include "platform/file.h"

#include <cstdint>
#include <string_view>

// Writes bytes and one NUL over a stored text at offset, under an exclusive lock of
// lock_length bytes there (retried by rule). Only bytes + 1 bytes are written, so that a
// text is never written past the space the old one took. Returns 0, EACCES when the lock
// could not be had, EINVAL when the bytes would not fit in the lock, or another errno value.
int base_rewrite_text(File& ktext, uint32_t offset, std::string_view bytes, uint32_t lock_length,
                      RetryRule rule);
