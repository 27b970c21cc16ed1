/*
 * Empties the list and asks for its memory to be released.
 */
#include "reader/subtopic_list.h"

void subtopic_free()
{
    subtopic_list.clear();
    subtopic_list.shrink_to_fit();
}
