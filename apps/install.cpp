/*
 * Runs install_main without arguments and exits with its result.
 */
#include "install/install.h"

int main()
{
    return install_main();
}
