#include "core/areas.h"

#include "core/config.h"

void areas_reload()
{
    // The record current_area_rec points at goes with the table.
    current_area_rec = &area_placeholder;
    area_table.clear();
    area_table.shrink_to_fit();
    max_area_number = 0;
    if (config.areas_bb2)
        areas_load_bb2();
    else
        areas_load_krn();
}
