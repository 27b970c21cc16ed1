/*
 * Hands b7e_run the arguments after the program name, with stdout and stderr.
 */
#include "uucode/b7e.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return b7e_run(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
