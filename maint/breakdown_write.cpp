/*
 * Sends a finished report to the printer or to the end of a file.
 */
#include "maint/breakdown.h"

#include "core/text_clean.h"
#include "platform/file.h"
#include "platform/printer.h"

#include <cstdio>

bool breakdown_write(const std::string& name, const std::string& report)
{
    if (text_equal_any_case(name, "PRN")) {
        PrinterJob job;
        // Stops at the first step that fails; the close must succeed too.
        return job.open() && job.write(report) && job.close();
    }
    File f;
    if (f.open(name, FileAccess::write, FileShare::deny_write, file_create) != 0)
        return false;
    // A short write counts as failure.
    return f.seek(0, SEEK_END) >= 0 && f.write(report.data(), report.size()) == static_cast<int64_t>(report.size());
}
