#include "core/lmr.h"

#include "core/config.h"
#include "core/globals.h"
#include "platform/file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

void lmr_load()
{
    const size_t count = config.total_areas;
    if (last_read.size() < count + 1)
        last_read.resize(count + 1, 0);
    std::vector<unsigned char> bytes(count * 2, 0);

    File file;
    const std::optional<uint32_t> offset = lmr_record_offset();
    if (offset && file.open(lmr_file_name(), FileAccess::read, FileShare::deny_none) == 0 &&
        file.seek(*offset, SEEK_SET) == *offset) {
        // A record lying partly or wholly past the end of the file reads as zeros there.
        if (file.read(bytes.data(), bytes.size()) < 0)
            std::fill(bytes.begin(), bytes.end(), 0);
    }
    for (size_t i = 0; i < count; ++i)
        last_read[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}
