/*
 * Runs ulmake_main without reading the command line and returns its result.
 */
#include "nodelist/userindex/ulmake_main.h"

int main()
{
    return ulmake_main("");
}
