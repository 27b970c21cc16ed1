/*
 * Forks, points the child's standard streams at /dev/null and two temporary files, and executes
 * the program there. The parent waits for the end before it reads the files back and removes them.
 * Files rather than pipes mean that a child with much output does not block while the parent
 * waits.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string slurp(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                       const std::vector<std::pair<std::string, std::string>>& env)
{
    char out_name[] = "/tmp/pmrun.out.XXXXXX";
    char err_name[] = "/tmp/pmrun.err.XXXXXX";
    int out_fd = mkstemp(out_name);
    int err_fd = mkstemp(err_name);
    ProgramRun run;
    pid_t pid = fork();
    if (pid == 0) {
        int in_fd = open("/dev/null", O_RDONLY);
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        // Done before execv, so a relative program path is looked up from dir.
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and the buffered output inherited from the test process.
        _exit(127);
    }
    int status = 0;
    // A failed fork or wait leaves the status at -1; an end by signal 11 gives 139.
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(out_fd);
    close(err_fd);
    run.out = slurp(out_name);
    run.err = slurp(err_name);
    unlink(out_name);
    unlink(err_name);
    return run;
}
