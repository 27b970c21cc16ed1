/*
 * Passes assoc_file to insert_value; buffer needs 78 bytes.
 */
#include "reader/search.h"

#include "reader/reader_state.h"

void insert_assoc(char* buffer)
{
    insert_value(buffer, assoc_file, " Current ASSOCiated File ", " No current ASSOCiated File ");
}
