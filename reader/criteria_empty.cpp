/*
 * Says whether a search asks for nothing: ten empty texts and personal unticked.
 */
#include "reader/search.h"

bool criteria_empty(const SearchCriteria& c)
{
    for (const char* field : {c.from1, c.to1, c.subj1, c.body1, c.from2, c.to2, c.subj2, c.body2, c.body3, c.body4})
        if (field[0] != '\0')
            return false;
    return !ticked(c.personal);
}
