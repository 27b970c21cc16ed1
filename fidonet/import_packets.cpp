#include "fidonet/import.h"

#include "core/areas.h"
#include "platform/clock.h"
#include "platform/directory_match.h"
#include "platform/file_info.h"
#include "platform/path_resolve.h"
#include "platform/process_run.h"

namespace {

// Mail bundles, by the day of the week in their extension.
constexpr const char* bundle_days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

}  // namespace

bool import_packets(ImportRun& run)
{
    const std::string inbound = inbound_directory();
    if (inbound.empty())
        return false;
    run.counts.assign(area_table.size() + 1, 0);
    if (!file_info(inbound).is_dir) {
        run.problems.push_back("the inbound directory " + inbound + " does not exist");
        return true;
    }
    // The run creates the base files of new areas one after another: the base directory
    // is listed once for all their names.
    PathScan scan;
    for (const std::string& name : directory_match(inbound, "*.PKT")) {
        const std::string path = inbound + name;
        // Only our own processes honour the share modes: a packet another program changed
        // a moment ago may still be being written, and waits for the next run.
        const FileInfo info = file_info(path);
        if (!info.exists)
            continue;
        if (info.mtime + packet_settle_seconds > clock_wall_seconds()) {
            ++run.left_for_later;
            continue;
        }
        inbound_packet(path, run);
    }
    run.base.close();
    run.open_area = 0;

    std::string dir = inbound;
    if (dir.size() > 1)
        dir.pop_back();
    for (const char* day : bundle_days) {
        for (const std::string& name : directory_match(inbound, std::string("*.") + day + "?")) {
            // The script gets each name as one argument; its output goes nowhere.
            process_run_script_quiet("UNARC.CMD", {dir, name});
        }
    }
    return true;
}
