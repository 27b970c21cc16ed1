/*
 * Passes last_msgid to insert_value, which reports an empty one.
 */
#include "reader/search.h"

#include "reader/reader_state.h"

void insert_msgid(char* buffer)
{
    insert_value(buffer, last_msgid, " Current MSGID ", " No current MSGID ");
}
