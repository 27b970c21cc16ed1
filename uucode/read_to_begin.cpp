/*
 * Skips lines up to one starting with "begin" and loads table blocks on the way; gives -1 at end
 * of input, or the status of a bad table.
 */
#include "uucode/b7d.h"

int read_to_begin(B7dRun& run, std::string& begin_line)
{
    std::string_view line;
    while (run.input.next(line)) {
        if (line.starts_with("begin")) {
            begin_line.assign(line);
            return 0;
        }
        if (line.starts_with("table")) {
            int status = read_table_block(run.input, run.map, run.msg);
            if (status != 0)
                return status;
        }
    }
    return -1;
}
