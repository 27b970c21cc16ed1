#pragma once
// "PRN", the printer. Output for it goes to the command or device named by $PENMPRN
// (default: the lpr spooler). A value that names a file or device (it holds a "/", no
// blank, and is not an executable program) is appended to, and made when it is missing;
// anything else is a command line, run without a shell, which reads the print job on its
// standard input.
#include <string>
#include <string_view>
#include <sys/types.h>

// True when a file target is writable (or can be made), or when a command's program is
// found on PATH.
bool printer_ready();

// Why the printer last failed, naming the command or file that did ("PENMPRN file
// /srv/prn/out: Permission denied"); empty while nothing has failed.
std::string printer_failure();

// One print job: everything written between open and close goes to one run of the
// printer command (or one open of the device), so a whole print run is one spooler job.
class PrinterJob {
public:
    PrinterJob() = default;
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    ~PrinterJob() { close(); }

    // Starts the job. False when the printer is not ready or cannot be started.
    bool open();
    bool is_open() const { return fd_ >= 0; }
    // Writes every byte; false when the printer went away (the job is then closed).
    bool write(std::string_view bytes);
    // Ends the job and waits for the printer command. True when everything was taken
    // (the command ended with status 0, or the device closed cleanly).
    bool close();

private:
    int fd_ = -1;
    pid_t child_ = -1;
    bool failed_ = false;
    std::string target_;  // how the failures name it
};
