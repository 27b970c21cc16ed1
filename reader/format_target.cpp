/*
 * Gives the formatter one way to write, whether to an appended file or a printer job. open chooses
 * between them by name and takes the job or the overwrite setting from a current OutputRun. write
 * and write_fmt then send the pieces, and close reports whether one of them failed.
 */
#include "reader/format_steps.h"

#include "core/text_clean.h"
#include "reader/output_run.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

FormatTarget::Opened FormatTarget::open(const std::string& name)
{
    OutputRun* const run = OutputRun::current();
    if (text_equal_any_case(name, "PRN")) {
        printer_mode_ = true;
        if (run) {
            printer_ = run->printer();
            return printer_ ? opened : not_ready;
        }
        return printer_ready() && printer_->open() ? opened : not_ready;
    }
    // take_truncate is asked only when a file is opened, never for the printer.
    const unsigned flags = file_create | (run && run->take_truncate() ? file_truncate : 0u);
    if (file_.open(name, FileAccess::read_write, FileShare::deny_write, flags) != 0)
        return cannot_open;
    size_ = file_.seek(0, SEEK_END);
    if (size_ < 0) {
        file_.close();
        return cannot_open;
    }
    return opened;
}

void FormatTarget::write(std::string_view bytes)
{
    // After the first failure nothing more is sent, and the flag stays set until close reports it.
    if (failed_ || bytes.empty())
        return;
    if (printer_mode_)
        failed_ = !printer_ || !printer_->write(bytes);
    else
        failed_ = file_.write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size());
}

void FormatTarget::write_fmt(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the full length even when it had to cut: for 600 characters, 511 are in
    // the buffer and only those are written.
    if (n > 0)
        write(std::string_view(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1)));
}

bool FormatTarget::close()
{
    if (printer_mode_) {
        // The run's job stays open for the rest of the run.
        if (printer_ != &own_printer_)
            return printer_ && !failed_;
        const bool done = printer_->is_open() ? printer_->close() : false;
        return done && !failed_;
    }
    file_.close();
    return !failed_;
}
