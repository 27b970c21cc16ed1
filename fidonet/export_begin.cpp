#include "fidonet/export.h"

#include "core/console_printf.h"
#include "platform/file_remove.h"

#include <cerrno>
#include <cstring>

namespace {

// How long a run waits for another to give the journal up, in seconds.
constexpr int wait_for_other_run = 60;

std::string message_name(const ExportEntry& e)
{
    return "message " + std::to_string(e.msg) + " of " + e.kdata;
}

// Finishes or undoes the message the journal names: a message wholly in the outbound is
// marked, one partly there is taken out again (which needs its node's flag). False when
// neither can be done now.
bool recover(ExportRun& run)
{
    ExportEntry e;
    if (run.journal.last().empty() || !export_entry_read(run.journal.last(), e))
        return true;
    const FlagOwner owner = busy_flag_owner(e.flag);
    const bool took = owner == FlagOwner::none && busy_flag_take(e.flag) == 0;
    const bool held = took || owner == FlagOwner::gone;
    File packet;
    packet.open(e.packet, held ? FileAccess::read_write : FileAccess::read, FileShare::deny_none, file_exact);
    bool ok = true;
    if (export_entry_complete(packet, e)) {
        if (int err = export_entry_mark(e)) {
            run.problems.push_back(message_name(e) + " is in " + e.packet + " but cannot be marked as sent (" +
                                   std::strerror(err) + "); nothing exported");
            ok = false;
        } else {
            run.notices.push_back(message_name(e) + ", written whole by a run that ended early, is marked as sent");
        }
    } else if (held || !packet.is_open()) {
        if (int err = export_entry_undo(packet, e)) {
            run.problems.push_back("cannot take the part of " + message_name(e) + " out of " + e.packet + " (" +
                                   std::strerror(err) + "); nothing exported");
            ok = false;
        } else {
            run.notices.push_back("the part of " + message_name(e) + " that a run which ended early wrote into " +
                                  e.packet + " is taken out again");
        }
    } else {
        run.problems.push_back(e.packet + " holds part of " + message_name(e) +
                               " from a run that ended early, and its node is busy; nothing exported");
        ok = false;
    }
    packet.close();
    if (took)
        file_remove(e.flag);
    if (ok && run.journal.write(std::string()) != 0) {
        run.problems.push_back("cannot write the export journal; nothing exported");
        ok = false;
    }
    return ok;
}

}  // namespace

bool export_begin(ExportRun& run)
{
    const std::string root = outbound_root();
    const std::string path = run.index.path(root, "PENMSCAN.JNL");
    const int err = mail_wait_while(
        EACCES, wait_for_other_run, [&] { return run.journal.open(path); },
        [] { console_printf("\r\nWaiting for another export to end...\r\n"); });
    if (err == EACCES) {
        run.problems.push_back("another export is still running on " + root + "; nothing exported");
        return false;
    }
    if (err) {
        run.problems.push_back("cannot open the export journal " + path + " (" + std::strerror(err) +
                               "); nothing exported");
        return false;
    }
    if (!recover(run))
        return false;
    busy_flags_sweep(run);
    return true;
}
