/*
 * Positions the reader in the area and reads the header there.
 */
#include "reader/reader_loop.h"

#include "base/msg_access.h"
#include "core/config.h"
#include "core/globals.h"

void reader_area_start(ReaderRun& run)
{
    if (current_area >= 1 && current_area <= config.total_areas && current_area <= last_read.size())
        run.highest_seen = last_read[current_area - 1];
    // With 5 seen of 9, message 6 opens; with 0 or 9 seen, current_msg stays.
    if (run.highest_seen != 0 && run.highest_seen < msg_count)
        current_msg = static_cast<uint16_t>(run.highest_seen + 1);
    if (current_msg == 0)
        current_msg = 1;
    if (current_msg > msg_count)
        current_msg = msg_count;
    msg_read_header();
}
