/*
 * Loads the second-generation area file: area_parse_bb2 gets lines of up to 511 characters, and a
 * missing file returns before the table is touched.
 */
#include "core/areas.h"

bool areas_load_bb2()
{
    File file;
    if (!area_file_open(file, "MSGAREAS.BB2", "MSGAREAS.KRN"))
        return false;
    area_table_load(file, 511, area_parse_bb2);
    return true;
}
