/*
 * Passes last_subtopic to insert_value; an empty one leaves buffer alone.
 */
#include "reader/search.h"

#include "reader/reader_state.h"

void insert_subtopic(char* buffer)
{
    insert_value(buffer, last_subtopic, " Current SUBtopic ", " No current SUBtopic ");
}
