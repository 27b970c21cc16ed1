/*
 * Turns the command line into an exit status. Help counts only as the sole argument: "--help x" is
 * refused with status 4, and the message names "--help", the first argument.
 */
#include "nodelist/userindex/ulmake_main.h"

#include "platform/console_write.h"

#include <cstdio>
#include <cstring>

int ulmake_command(const std::vector<std::string>& args)
{
    if (args.empty())
        return ulmake_main("");
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        console_write(ulmake_usage, std::strlen(ulmake_usage));
        return 0;
    }
    std::fprintf(stderr, "ulmake: takes no arguments (%s given); run it in the directory of FIDOUSER.LST\n",
                 args[0].c_str());
    return ulmake_bad_argument;
}
