/*
 * Runs b7d_run from stdin to stdout; its result becomes the exit status.
 */
#include "uucode/b7d.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return b7d_run(std::vector<std::string>(argv + 1, argv + argc), stdin, stdout);
}
