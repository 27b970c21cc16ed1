/*
 * Loads the first-generation area file with area_parse_krn and a shorter limit of 254 characters a
 * line.
 */
#include "core/areas.h"

bool areas_load_krn()
{
    File file;
    if (!area_file_open(file, "MSGAREAS.KRN", "MSGAREAS.BB2"))
        return false;
    area_table_load(file, 254, area_parse_krn);
    return true;
}
