/*
 * Passes last_reply to insert_value, which fills buffer or reports.
 */
#include "reader/search.h"

#include "reader/reader_state.h"

void insert_reply(char* buffer)
{
    insert_value(buffer, last_reply, " Current REPLY ID ", " No current REPLY ID ");
}
