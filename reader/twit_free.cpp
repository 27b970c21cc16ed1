/*
 * Empties the list and asks for its memory to be released.
 */
#include "reader/twit_list.h"

void twit_free()
{
    twit_list.clear();
    twit_list.shrink_to_fit();
}
