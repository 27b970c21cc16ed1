/*
 * Passes the command line unchanged to pmcheck_main and returns its result.
 */
#include "base/pmcheck_main.h"

int main(int argc, char** argv)
{
    return pmcheck_main(argc, argv);
}
