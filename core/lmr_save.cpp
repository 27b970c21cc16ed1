#include "core/lmr.h"

#include "core/config.h"
#include "core/globals.h"
#include "platform/file.h"

#include <cstdio>
#include <vector>

void lmr_save()
{
    const std::optional<uint32_t> offset = lmr_record_offset();
    if (!offset)
        return;
    const size_t count = config.total_areas;
    std::vector<unsigned char> bytes(count * 2, 0);
    for (size_t i = 0; i < count && i < last_read.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(last_read[i] & 0xff);
        bytes[2 * i + 1] = static_cast<unsigned char>(last_read[i] >> 8);
    }
    File file;
    if (file.open(lmr_file_name(), FileAccess::read_write, FileShare::deny_none, file_create) != 0)
        return;
    // Seeking past the end of a shorter file makes it grow; the gap reads as zeros.
    if (file.seek(*offset, SEEK_SET) != *offset)
        return;
    file.write(bytes.data(), bytes.size());
}
