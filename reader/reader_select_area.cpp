/*
 * Sets current_area before area_activate, which takes no argument, then stores the message count.
 */
#include "reader/reader_loop.h"

#include "base/area_files.h"
#include "core/areas.h"
#include "core/globals.h"
#include "reader/selection.h"

void reader_select_area(uint16_t area)
{
    current_area = area;
    area_activate();
    msg_count = area_files(area);
}
