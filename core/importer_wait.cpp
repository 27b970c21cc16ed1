/*
 * Threads block on importer_busy until importer_release clears it and then notifies them.
 */
#include "core/globals.h"

void importer_release()
{
    importer_busy = 0;
    importer_busy.notify_all();
}

void importer_wait()
{
    for (uint16_t busy = importer_busy; busy != 0; busy = importer_busy)
        importer_busy.wait(busy);
}
