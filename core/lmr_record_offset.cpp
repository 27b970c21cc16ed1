/*
 * Works in 64 bits so that the limit check sees the true size. User 3 with 200 areas has 400-byte
 * records and offset 800.
 */
#include "core/lmr.h"

#include "core/config.h"

std::optional<uint32_t> lmr_record_offset()
{
    if (config.user_number == 0)
        return std::nullopt;
    const uint64_t record = uint64_t{config.total_areas} * 2;
    const uint64_t offset = (uint64_t{config.user_number} - 1) * record;
    if (offset + record > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(offset);
}
