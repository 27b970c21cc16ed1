/*
 * Hands the decoder's help lines to write_usage_box; b7d_run shows them on its message stream for
 * an empty command line and for a lone --help.
 */
#include "uucode/b7d.h"
#include "uucode/usage_box.h"

void b7d_usage(std::FILE* msg)
{
    write_usage_box(msg, {
        " B7D - seven-bit ASCII to binary decoder",
        "",
        " Usage:   b7d [-n] [-d] [-s dir] [-t dir] inputfile",
        "",
        " Purpose: Decodes UUEncoded files - returns to binary",
        "",
        "          -n: no sequence check",
        "          -d: debug",
        "          -s dir: source directory (end with backslash)",
        "          -t dir: target directory (end with backslash)",
        "",
        " OS:      For Linux.",
    });
}
