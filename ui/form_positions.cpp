/*
 * Counts the underscores in a picture; null or empty gives 0.
 */
#include "ui/form.h"

int form_positions(const char* picture)
{
    int n = 0;
    for (const char* p = picture; p && *p; ++p)
        n += *p == '_';
    return n;
}
