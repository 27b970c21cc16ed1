/*
 * Reads the active code page number from the shared atomic.
 */
#include "platform/codepage.h"
#include "platform/codepage_state.h"

int codepage_get()
{
    return codepage_active();
}
