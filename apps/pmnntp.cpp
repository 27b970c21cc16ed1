/*
 * Hands the command line unchanged to pmnntp_main and exits with its result.
 */
#include "nntp/pmnntp_main.h"

int main(int argc, char** argv)
{
    return pmnntp_main(argc, argv);
}
