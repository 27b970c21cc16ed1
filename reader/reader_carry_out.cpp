#include "reader/reader_loop.h"

#include "reader/reader_keys.h"

bool reader_carry_out(ReaderRun& run, int key)
{
    const ReaderKey* row = reader_key_find(key);
    return row && row->in_loop ? row->in_loop(run, key) : true;
}
