/*
 * Runs the kill to its end and turns the result into one report: an error for a refused request, a
 * status otherwise. Refused lines of a list file do not show here, since their outcome stays done.
 */
#include "maint/kill_junk.h"

#include "maint/worker.h"

#include <cstdio>

void kill_junk_worker(KillRequest request)
{
    const KillResult result = kill_junk_run(request);
    switch (result.outcome) {
    case KillOutcome::cant_open_list:
        worker_report(ReportKind::error, nullptr, " Can't open junk list ");
        return;
    case KillOutcome::no_criteria:
        worker_report(ReportKind::error, nullptr, " No criteria to kill by ");
        return;
    case KillOutcome::invalid_area:
        worker_report(ReportKind::error, nullptr, " Invalid area info to murder thread ");
        return;
    case KillOutcome::done:
        break;
    }
    // Also taken when nothing matched.
    if (result.failed == 0) {
        worker_report(ReportKind::status, " Junk ", " Is dead now, boss. ");
        return;
    }
    // Messages whose Deleted mark could not be written are still alive: say so.
    char failed[64];
    // One failure gives "1 msg could", three give "3 msgs could"; even a ten-digit count fits the
    // buffer.
    std::snprintf(failed, sizeof failed, " %u msg%s could not be marked deleted ", result.failed,
                  result.failed == 1 ? "" : "s");
    worker_report(ReportKind::status, " Junk ", " Is dead now, boss. ", failed);
}
