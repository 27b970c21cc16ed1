/*
 * Runs on one thread nest: each remembers the run before it and puts that back when it ends, so
 * they must end in reverse order of creation.
 */
#include "reader/output_run.h"

namespace {

thread_local OutputRun* running = nullptr;

}  // namespace

OutputRun::OutputRun(bool overwrite) : truncate_(overwrite), outer_(running)
{
    running = this;
}

OutputRun::~OutputRun()
{
    finish();
    running = outer_;
}

OutputRun* OutputRun::current()
{
    return running;
}

PrinterJob* OutputRun::printer()
{
    if (job_.is_open())
        return &job_;
    // A job that ended on a failed write counts against the run.
    if (job_.close() == false)
        failed_ = true;
    if (!printer_ready() || !job_.open())
        return nullptr;
    return &job_;
}

bool OutputRun::take_truncate()
{
    const bool truncate = truncate_;
    truncate_ = false;
    return truncate;
}

bool OutputRun::finish()
{
    // A repeated call finds the job closed and gives the same verdict, so the destructor may
    // follow an explicit call.
    if (job_.is_open() && !job_.close())
        failed_ = true;
    return !failed_;
}
