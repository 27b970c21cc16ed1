/*
 * Stores the run's highest seen message for its area, except in personal mode; area 1 uses index
 * 0.
 */
#include "reader/reader_loop.h"

#include "core/config.h"
#include "core/globals.h"

void reader_area_leave(const ReaderRun& run)
{
    if (run.personal_only || current_area == 0 || current_area > config.total_areas ||
        current_area > last_read.size())
        return;
    last_read[current_area - 1] = run.highest_seen;
}
