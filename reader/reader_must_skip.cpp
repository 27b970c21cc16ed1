#include "reader/reader_loop.h"

#include "base/current_header.h"
#include "core/config.h"

bool reader_must_skip()
{
    return config.skip_deleted && (current_header.attr2 & attr2_deleted);
}
