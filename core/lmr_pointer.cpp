/*
 * The pointer returned goes stale as soon as last_read is resized.
 */
#include "core/lmr.h"

#include "core/config.h"
#include "core/globals.h"

uint16_t* lmr_pointer(uint16_t area)
{
    if (area == 0 || area > config.total_areas || area > last_read.size())
        return nullptr;
    return &last_read[area - 1];
}
