/*
 * Runs the kill-junk hook, recounts the area and pulls current_msg back inside: 50 becomes 40 when
 * 40 messages remain.
 */
#include "base/area_files.h"
#include "reader/reader_hooks.h"

#include "base/msg_access.h"
#include "core/areas.h"
#include "core/globals.h"
#include "reader/reader_state.h"

bool reader_kill_junk(ReaderRun&)
{
    reader_hooks.kill_junk();
    msg_count = area_msg_count(current_area);
    if (msg_count == 0)
        return false;
    if (current_msg > msg_count)
        current_msg = msg_count;
    msg_read_header();
    return true;
}
