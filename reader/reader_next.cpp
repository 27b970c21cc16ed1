/*
 * Steps forward by handing reader_walk +1; wrapping and skipping happen there.
 */
#include "reader/reader_loop.h"

#include "reader/reader_walk.h"

bool reader_next(ReaderRun& run)
{
    return reader_walk(run, 1);
}
