#include "base/area_files.h"

#include "base/kdata_file_name.h"
#include "base/msg_header.h"
#include "platform/file_info.h"

#include <algorithm>

uint16_t area_msg_count(uint16_t area)
{
    const FileInfo info = file_info(kdata_file_name(area));
    if (!info.exists || info.is_dir)
        return 0;
    // Counts are 16-bit; a header file too large for that counts as full, not wrapped.
    return static_cast<uint16_t>(std::min<int64_t>(info.size / msg_header_size, UINT16_MAX));
}
