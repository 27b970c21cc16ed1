/*
 * Hands the command line unchanged to pmmend_main and exits with its result.
 */
#include "mend/mend.h"

int main(int argc, char** argv)
{
    return pmmend_main(argc, argv);
}
