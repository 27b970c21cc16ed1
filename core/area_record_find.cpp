/*
 * Linear search; the pointer holds only until area_table is rebuilt.
 */
#include "core/areas.h"

AreaRecord* area_record_find(uint16_t number)
{
    for (AreaRecord& record : area_table)
        if (record.number == number)
            return &record;
    return nullptr;
}
