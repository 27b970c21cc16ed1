/*
 * Checks descriptors 0 and 1; redirecting either one gives false.
 */
#include "platform/stdio_is_terminal.h"

#include <unistd.h>

bool stdio_is_terminal()
{
    return isatty(0) && isatty(1);
}
