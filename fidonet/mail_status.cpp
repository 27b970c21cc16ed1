/*
 * Keeps the problem lines of the mail runs in one list, which the three public functions touch
 * only under a CriticalGuard.
 */
#include "fidonet/mail_status.h"

#include "platform/critical_section.h"

#include <cstdio>
#include <vector>

namespace {

std::vector<std::string>& problems()
{
    // Never destroyed, so a detached import thread can still add lines while the process exits.
    static auto* lines = new std::vector<std::string>;
    return *lines;
}

}  // namespace

void mail_problem(const std::string& line)
{
    CriticalGuard guard;
    problems().push_back(line);
}

int mail_exit_status()
{
    CriticalGuard guard;
    for (const std::string& line : problems())
        std::fprintf(stderr, "penmark: %s\n", line.c_str());
    return problems().empty() ? 0 : 2;
}

void mail_status_reset()
{
    CriticalGuard guard;
    problems().clear();
}
