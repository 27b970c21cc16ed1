#include "reader/selection.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/lmr.h"

#include <cstdio>

std::string area_list_line(const AreaRecord& record, uint16_t count)
{
    char line[160];
    int n = std::snprintf(line, sizeof line, "#%-4u %-25.25s %-5u msg%c", record.number, record.name.c_str(),
                          count, count == 1 ? ' ' : 's');
    // An area numbered above TOTALAREAS has no last-read pointer, so nothing in it counts
    // as new (the message list marks none of its messages new either).
    const uint16_t* pointer = lmr_pointer(record.number);
    if (pointer && *pointer < count)
        n += std::snprintf(line + n, sizeof line - n, " --New @ %-5u", *pointer + 1u);
    else if (count != 0)
        n += std::snprintf(line + n, sizeof line - n, " (None New)   ");
    else
        n += std::snprintf(line + n, sizeof line - n, "%14s", "");
    return std::string(line, n) + area_attr_letters(record);
}
