/*
 * Passes the arguments, without the program name, to ulmake_command and exits with its result.
 */
#include "nodelist/userindex/ulmake_main.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return ulmake_command(std::vector<std::string>(argv + 1, argv + argc));
}
