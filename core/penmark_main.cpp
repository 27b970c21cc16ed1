/*
 * Prints one version line and returns 0; the arguments are ignored.
 */
#include "core/penmark_main.h"

#include <cstdio>

int penmark_main(int, char**)
{
    std::printf("Version KPen-OS/2 1.20\n");
    return 0;
}
