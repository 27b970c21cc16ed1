/*
 * Holds the active code page number, 437 until another is set.
 */
#include "platform/codepage_state.h"

std::atomic<int>& codepage_active()
{
    static std::atomic<int> active{437};
    return active;
}
