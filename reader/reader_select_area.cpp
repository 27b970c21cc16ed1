#include "reader/reader_loop.h"

#include "core/areas.h"
#include "core/globals.h"
#include "core/startup_hooks.h"

void reader_select_area(uint16_t area)
{
    current_area = area;
    if (startup_hooks.area_activate) {
        startup_hooks.area_activate();
    } else {
        AreaRecord* record = area_record_find(area);
        current_area_rec = record ? record : &area_placeholder;
    }
    msg_count = area_files(area);
}
