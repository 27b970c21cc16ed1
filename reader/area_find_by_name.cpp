#include "reader/selection.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/text_clean.h"

uint16_t area_find_by_name(std::string_view name)
{
    // The checksum is of the upper-case name, so the text comparison runs only where it
    // matches; a record whose checksum was never set is still found by its name.
    const uint16_t crc = name_crc16(name);
    for (const AreaRecord& record : area_table)
        if (record.name_crc == crc && text_equal_any_case(record.name, name))
            return record.number;
    for (const AreaRecord& record : area_table)
        if (text_equal_any_case(record.name, name))
            return record.number;
    return 0;
}
