#pragma once
// One export or print run on the thread that makes it. Every message, header and printer
// text of the run that goes to "PRN" goes into one printer job (one spooler job), and an
// overwrite empties the file when the run first opens it, so that nothing is lost before
// the job can write.
#include "platform/printer.h"

class OutputRun {
public:
    explicit OutputRun(bool overwrite = false);
    ~OutputRun();
    OutputRun(const OutputRun&) = delete;
    OutputRun& operator=(const OutputRun&) = delete;

    // The run of the calling thread, or null outside a run.
    static OutputRun* current();

    // The run's printer job, started at the first call (again after the printer went
    // away); null when the printer is not ready.
    PrinterJob* printer();
    // True once per run when the file is to be emptied as it is opened.
    bool take_truncate();
    // Ends the printer job; false when the printer did not take everything.
    bool finish();

private:
    PrinterJob job_;
    bool truncate_;
    bool failed_ = false;
    OutputRun* outer_;
};
