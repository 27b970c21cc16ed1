/*
 * Hands the command line unchanged to penmark_main and exits with its result.
 */
#include "penmark/penmark_main.h"

int main(int argc, char** argv)
{
    return penmark_main(argc, argv);
}
