/*
 * Counts, formats and writes the breakdown in sequence on the worker's thread, then reports one
 * outcome. A range without messages still writes its date and summary.
 */
#include "maint/breakdown.h"

#include "core/config.h"
#include "maint/worker.h"
#include "platform/clock.h"

void breakdown_worker(BreakdownParams params)
{
    const BreakdownCounts counts = breakdown_count(params);
    const std::string report = breakdown_report(params, counts, breakdown_date(clock_wall_seconds(), config.sea_dates));
    if (!breakdown_write(params.report_file, report)) {
        worker_report(ReportKind::status, " Breakdown ", " Incomplete.  Can't open export file. ");
        return;
    }
    worker_report(ReportKind::status, " Breakdown ", " Complete ");
}
