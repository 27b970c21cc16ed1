#include "fidonet/import.h"

#include "platform/clock.h"
#include "platform/directory_match.h"
#include "platform/file_info.h"
#include "platform/process_run.h"

#include <algorithm>
#include <cerrno>
#include <set>

namespace {

// Mail bundles, by the day of the week in their extension.
constexpr const char* bundle_days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// One import at a time on an inbound directory: a second waits a while for the first,
// then gives up. A file system without such locks tosses anyway; the journal still keeps
// two runs into one base apart.
bool claim_inbound(ImportRun& run)
{
    const int err =
        mail_wait_while(EBUSY, import_wait_seconds, [&] { return run.inbound_lock.acquire(run.settings.inbound); });
    if (err == EBUSY) {
        run.problems.push_back("another import is still running on the inbound " + run.settings.inbound +
                               "; nothing tossed");
        return false;
    }
    return true;
}

// Tosses every *.PKT not dealt with yet. A packet changed a moment ago may still be being
// written (only our own processes honour the share modes): it is tossed once it has been
// left alone a few seconds. The run waits, a bounded time, for the packets that were there
// when it began (a mailer's event starts it right after the session that brought them);
// those that arrive while it runs are tossed when they have settled by then, else by the
// run their own session starts. The system's change time counts, not the modification
// time, which a mailer may set to the sender's.
void toss_settled(ImportRun& run, std::set<std::string>& seen)
{
    const std::string& inbound = run.settings.inbound;
    const std::vector<std::string> there = directory_match(inbound, "*.PKT");
    const std::set<std::string> waited_for(there.begin(), there.end());
    for (int waited = 0; !run.stopped; ++waited) {
        // Packets an earlier run left partly tossed go first.
        std::vector<std::string> names = directory_match(inbound, "*.PKT");
        std::stable_partition(names.begin(), names.end(), [&run](const std::string& name) {
            for (const TossProgress& p : run.resumable)
                if (p.packet == name)
                    return true;
            return false;
        });
        std::vector<std::string> changing;
        for (const std::string& name : names) {
            if (seen.count(name) || run.stopped)
                continue;
            const FileInfo info = file_info(inbound + name);
            if (!info.exists)
                continue;
            if (clock_wall_seconds() - info.ctime < packet_settle_seconds) {
                if (waited_for.count(name))
                    changing.push_back(name);
                continue;
            }
            seen.insert(name);
            inbound_packet(inbound + name, run);
        }
        if (changing.empty())
            return;
        if (waited == import_wait_seconds) {
            for (const std::string& name : changing) {
                ++run.left_for_later;
                run.problems.push_back("packet " + name + " did not stop changing; left for the next run");
            }
            return;
        }
        clock_sleep_ms(1000);
    }
}

}  // namespace

bool import_packets(ImportRun& run)
{
    const std::string& inbound = run.settings.inbound;
    if (inbound.empty())
        return false;
    run.counts.assign(run.settings.areas.size() + 1, 0);
    if (!file_info(inbound).is_dir) {
        run.problems.push_back("the inbound directory " + inbound + " does not exist");
        return true;
    }
    if (!claim_inbound(run) || !toss_journal_open(run))
        return true;

    std::set<std::string> seen;
    toss_settled(run, seen);

    std::string dir = inbound;
    if (dir.size() > 1)
        dir.pop_back();
    std::vector<std::string> bundles;
    for (const char* day : bundle_days) {
        if (run.stopped)
            break;
        for (const std::string& name : directory_match(inbound, std::string("*.") + day + "?")) {
            // The script gets each name as one argument; its output goes nowhere.
            process_run_script_quiet("UNARC.CMD", {dir, name});
            bundles.push_back(name);
        }
    }
    // The packets the bundles gave are tossed in this run too.
    if (!bundles.empty())
        toss_settled(run, seen);
    for (const std::string& name : bundles)
        if (file_info(inbound + name).exists)
            run.problems.push_back("bundle " + name + " is still in the inbound after UNARC.CMD");

    run.base.close();
    run.open_area = 0;
    if (run.bad_stored) {
        std::string tags;
        for (const std::string& tag : run.bad_tags)
            tags += (tags.empty() ? "" : " ") + tag;
        run.problems.push_back(std::to_string(run.bad_stored) + " echomail messages of areas this board does not "
                               "carry (" + tags + ") stored in the bad-mail area #" +
                               std::to_string(run.settings.bad_board));
    }
    // Every packet of the run is done with, unless the base could not be written: then the
    // journal keeps where the next run goes on.
    if (!run.stopped) {
        run.progress = TossProgress();
        toss_journal_write(run);
    }
    run.journal.close();
    run.inbound_lock.release();
    return true;
}
