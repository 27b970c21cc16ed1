#include "core/areas.h"

void areas_load_bb2()
{
    File file;
    if (!area_file_open(file, "MSGAREAS.BB2", "MSGAREAS.KRN"))
        return;
    area_table_load(file, 511, area_parse_bb2);
}
