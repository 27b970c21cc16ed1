/*
 * Hands the command line unchanged to install_main, whose result becomes the exit status.
 */
#include "install/install.h"

int main(int argc, char** argv)
{
    return install_main(argc, argv);
}
