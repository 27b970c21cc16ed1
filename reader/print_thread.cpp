/*
 * Prints a range of messages on a detached thread while the reader carries on. print_thread_start
 * enters the job in bg_thread_count and gives the thread its own copy of the PrintJob;
 * print_thread then reads each header by area and number into a local, leaving current_msg and
 * current_header alone. The count drops again when the thread is done or could not be started.
 */
#include "reader/export_print.h"

#include "base/kdata_file_name.h"
#include "base/tmsg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/critical_section.h"
#include "platform/file_info.h"
#include "platform/thread_start.h"
#include "reader/format_steps.h"
#include "reader/output_run.h"
#include "ui/screen_sem.h"

#include <algorithm>
#include <system_error>

// Without the program's top no box of a background job can be shown: none is.
void print_hook_default::report(const char*, const char*) {}

PrintHooks print_hooks;

void print_thread(PrintJob job)
{
    // The name is read up to its NUL, so one is forced into the last byte.
    job.file_name[sizeof job.file_name - 1] = '\0';
    const std::string name = job.file_name;
    const FileInfo kdata = file_info(kdata_file_name(job.area));
    // The number of messages follows from the file size, capped to fit 16 bits: 70000 headers
    // would count as 65535.
    const auto count = static_cast<uint16_t>(std::min<int64_t>(kdata.size / msg_header_size, 65535));
    if (!kdata.exists || count == 0)
        return;
    const uint16_t last = std::min(job.last, count);
    const uint16_t first = std::min(job.first, last);
    const bool single = first == last;
    const bool address_lines = job.area == config.net_board || job.area == config.alt_board;

    OutputRun run(job.overwrite != 0);
    uint16_t counter = 0;
    for (uint32_t n = std::max<uint16_t>(first, 1); n <= last; ++n) {
        MsgHeader header;
        if (tmsg_read_header(job.area, static_cast<uint16_t>(n), header) != 0)
            continue;
        // A single message is written even when it is deleted.
        if (!single && (header.attr2 & attr2_deleted))
            continue;
        const int result = format_message_bg(address_lines, job.show_kludges != 0, job.mode, counter,
                                             static_cast<uint16_t>(n), job.area, name, header, job.ansi_area != 0,
                                             job.settings);
        // The line counter runs on from message to message; a result of -1 leaves it as it was.
        if (result != -1)
            counter = static_cast<uint16_t>(result);
    }
    // The after-printing text and the closing box are for ranges only.
    if (single)
        return;
    FormatTarget out;
    if (out.open(name) == FormatTarget::opened) {
        for (const char c : job.settings.after_printing)
            out.write(c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1));
    }
    out.close();
    run.finish();
    CriticalGuard guard;
    if (!screen_sem.is_set())
        print_hooks.report(" Printing ", " Complete ");
}

bool print_thread_start(const PrintJob& job)
{
    {
        // Counted before the thread exists, so the thread's own decrement cannot come first.
        CriticalGuard guard;
        ++bg_thread_count;
    }
    // A range runs at idle priority, a single message at normal priority.
    const ThreadPriority priority = job.first != job.last ? ThreadPriority::idle : ThreadPriority::normal;
    try {
        thread_start(
            [job] {
                print_thread(job);
                CriticalGuard guard;
                --bg_thread_count;
            },
            priority)
            .detach();
    } catch (const std::system_error&) {
        CriticalGuard guard;
        --bg_thread_count;
        return false;
    }
    return true;
}
