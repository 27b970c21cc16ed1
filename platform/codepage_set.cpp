/*
 * Stores the new number before invalidating the screen, so that a redraw finds the new glyphs.
 */
#include "platform/codepage.h"
#include "platform/codepage_state.h"
#include "platform/screen.h"

bool codepage_set(int codepage)
{
    if (!codepage_table(codepage))
        return false;
    codepage_active() = codepage;
    screen_invalidate();
    return true;
}
