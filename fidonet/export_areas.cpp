#include "fidonet/export.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/console_printf.h"
#include "platform/file_info.h"

#include <cerrno>

bool export_areas(ExportRun& run)
{
    if (config.outbound_dir.empty())
        return false;
    run.counts.assign(area_table.size(), 0);
    if (!file_info(config.outbound_dir).is_dir) {
        run.problems.push_back("the outbound directory " + config.outbound_dir + " does not exist");
        return true;
    }
    if (!export_begin(run))
        return true;
    constexpr uint32_t mail_areas = area_echo | area_alt_echo | area_net | area_alternate;
    for (size_t i = 0; i < area_table.size() && !run.stopped; ++i) {
        const AreaRecord& area = area_table[i];
        if (!(area.attributes & mail_areas))
            continue;
        console_printf("\r\nScanning area %s...\r\n", area.name.c_str());
        // An area without base files has nothing to export.
        const std::string kdata_name = kdata_file_name(area.number);
        if (!file_info(kdata_name).exists)
            continue;
        File kdata, ktext;
        int err = base_open(kdata, kdata_name, FileAccess::read_write, 0, lock_retry_rule);
        if (!err)
            err = base_open(ktext, ktext_file_name(area.number), FileAccess::read_write, 0, lock_retry_rule);
        if (err) {
            run.problems.push_back("cannot open the base files of area " + std::to_string(area.number) + " " +
                                   area.name);
            continue;
        }
        export_area_scan(run, i, kdata, ktext);
        run.packet.close();
    }
    run.packet.close();
    // Every message is whole where the journal's last entry says: nothing is left to finish.
    if (!run.stopped)
        run.journal.write(std::string());
    run.journal.close();
    return true;
}
