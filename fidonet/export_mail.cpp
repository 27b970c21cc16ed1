#include "fidonet/export.h"
#include "fidonet/mail_status.h"

#include "core/areas.h"
#include "core/config.h"
#include "core/config_load.h"
#include "core/console_printf.h"
#include "platform/clock.h"
#include "platform/path_search.h"
#include "platform/process_run.h"
#include "platform/screen.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/services.h"

namespace {

// With do_mail at 2, 4 or 6 the run ends without the final wait for a key.
bool unattended()
{
    return config.do_mail == 2 || config.do_mail == 4 || config.do_mail == 6;
}

void wait_for_key_up_to_5_seconds()
{
    // 50 rounds of 100 ms make the 5 seconds. The key is taken as well, so it does not stay behind
    // to answer a later prompt.
    for (int i = 0; i < 50; ++i) {
        if (key_ready()) {
            key_get();
            return;
        }
        clock_sleep_ms(100);
    }
}

// The user's routing script, when there is one, with the outbound directory as its word.
void run_route_script()
{
    if (path_search("ROUTE.BAT", "PATH").empty())
        return;
    if (screen_active())
        run_script("ROUTE.BAT", {config.outbound_dir});
    else
        process_run_script("ROUTE.BAT", {config.outbound_dir});
}

}  // namespace

void export_mail()
{
    if (config.outbound_dir.empty()) {
        const std::string where = " Set OUTBOUND in " + config_source_text() + " ";
        error_box2(" I don't know where your Outbound directory is! ", where.c_str());
        wait_for_key_up_to_5_seconds();
        status_close();
        mail_problem("no OUTBOUND directory is configured in " + config_source_text());
        return;
    }
    if (screen_active())
        scr_clear();
    console_printf("\r\nExporting mail...\r\n");
    ExportRun run;
    export_areas(run);
    run_route_script();

    console_printf("\r\n\r\n");
    if (run.total == 0) {
        console_printf("No messages exported.\r\n");
    } else {
        for (size_t i = 0; i < run.counts.size(); ++i)
            if (run.counts[i])
                console_printf("Exported %u msgs from area #%u %s.\r\n", run.counts[i], area_table[i].number,
                               area_table[i].name.c_str());
        console_printf("\r\nTotal msgs exported: %lu\r\n", static_cast<unsigned long>(run.total));
    }
    if (run.left_busy)
        console_printf("%u msgs left for the next run: their node is busy.\r\n", run.left_busy);
    for (const std::string& line : run.problems) {
        console_printf("%s\r\n", line.c_str());
        mail_problem(line);
    }
    if (!unattended())
        key_get();
}
