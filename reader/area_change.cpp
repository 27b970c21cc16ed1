/*
 * Switches area; the number is set first because area_activate reads it.
 */
#include "reader/selection.h"

#include "base/area_files.h"
#include "core/areas.h"
#include "core/globals.h"

void area_change(uint16_t area)
{
    current_area = area;
    area_activate();
    msg_count = area_msg_count(area);
}
