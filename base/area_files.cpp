#include "base/area_files.h"

#include "base/kdata_file_name.h"
#include "base/msg_header.h"
#include "core/globals.h"
#include "platform/file_info.h"

#include <algorithm>

uint16_t area_files(uint16_t area)
{
    kdata_name = kdata_file_name(area);
    ktext_name = ktext_file_name(area);
    const FileInfo data = file_info(kdata_name);
    if (!data.exists || data.is_dir || data.size < msg_header_size)
        return 0;
    const FileInfo text = file_info(ktext_name);
    if (!text.exists || text.is_dir)
        return 0;
    // Counts are 16-bit; a header file too large for that counts as full, not wrapped.
    return static_cast<uint16_t>(std::min<int64_t>(data.size / msg_header_size, UINT16_MAX));
}
