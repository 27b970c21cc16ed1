/*
 * Hands the encoder's help lines to write_usage_box; b7e_run passes its output stream for a lone
 * --help and its error stream after a wrong command line.
 */
#include "uucode/b7e.h"
#include "uucode/usage_box.h"

void b7e_usage(std::FILE* err)
{
    write_usage_box(err, {
        " B7E - binary to seven-bit ASCII encoder",
        "",
        " Usage:   b7e [-n] inputfile [-]",
        "",
        " Purpose: Translate a binary file to seven-bit ASCII.",
        "",
        " -n:      Set the number of lines in the outfut file",
        "          (try n=300).  Large files will be split.",
        " -:       (following inputfile): write to standard",
        "          outfut.",
        "",
        " OS:      For Linux.",
    });
}
