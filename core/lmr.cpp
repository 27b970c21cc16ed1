/*
 * Moves last_read between memory and the user's fixed-size record in the last-read file. lmr_load
 * and lmr_save both take the record's place from lmr_record_offset and its size from
 * config.total_areas, so the configuration, msg_path and the user number must be set before either
 * runs. lmr_pointer gives access to a single entry by area number.
 */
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
    // If a step fails, bytes stays all zero, so the entries of a previous load are overwritten
    // with 0 rather than kept.
    if (offset && file.open(lmr_file_name(), FileAccess::read, FileShare::deny_none) == 0 &&
        file.seek(*offset, SEEK_SET) == *offset) {
        // A record lying partly or wholly past the end of the file reads as zeros there.
        if (file.read(bytes.data(), bytes.size()) < 0)
            std::fill(bytes.begin(), bytes.end(), 0);
    }
    for (size_t i = 0; i < count; ++i)
        last_read[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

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
    // No truncation here: the file also holds the other users' records.
    if (file.open(lmr_file_name(), FileAccess::read_write, FileShare::deny_none, file_create) != 0)
        return;
    // Seeking past the end of a shorter file makes it grow; the gap reads as zeros.
    if (file.seek(*offset, SEEK_SET) != *offset)
        return;
    file.write(bytes.data(), bytes.size());
}

uint16_t* lmr_pointer(uint16_t area)
{
    if (area == 0 || area > config.total_areas || area > last_read.size())
        return nullptr;
    // A later resize of last_read, as in lmr_load, can invalidate this pointer.
    return &last_read[area - 1];
}

std::string lmr_file_name()
{
    return msg_path + (config.areas_bb2 ? "LASTREAD.BB2" : "LASTREAD.BBS");
}

std::optional<uint32_t> lmr_record_offset()
{
    if (config.user_number == 0)
        return std::nullopt;
    // With 200 areas a record is 400 bytes, so user 3 starts at 800; 64-bit arithmetic lets the
    // limit check see an overflow before the cast.
    const uint64_t record = uint64_t{config.total_areas} * 2;
    const uint64_t offset = (uint64_t{config.user_number} - 1) * record;
    if (offset + record > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(offset);
}
