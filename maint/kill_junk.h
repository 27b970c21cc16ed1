#pragma once
// Kill junk: every message of one area, or of all areas, whose author, recipient or
// subject matches is marked Deleted, by a background worker while the user reads on. The
// criteria come from the dialog or, one request a line, from a list file.
#include "base/header_view.h"
#include "base/msg_header.h"
#include "platform/file.h"

#include <cstdint>
#include <string>
#include <vector>

// A request as the dialog fills it. The worker gets a copy.
struct KillRequest {
    std::string from;       // up to 35 characters
    std::string to;         // up to 35
    std::string subject;    // up to 63
    bool match_any = false;
    std::string list_file;  // up to 72; when given, its lines are the requests
    std::string area = "0"; // area number as text, up to 4 digits; 0 = every area
    // The areas of the area table, in table order, taken when the request is made (the
    // table belongs to the user-interface thread).
    std::vector<uint16_t> all_areas;
};

// The criteria of one request, ready for matching: trimmed, the subject without its
// leading reply prefixes.
struct KillCriteria {
    std::string from, to, subject;
    bool match_any = false;
};

// Removes every leading "RE:" (any case) and the blanks after each.
std::string_view kill_strip_re(std::string_view subject);
// True when the header is to be killed by the criteria.
bool kill_matches(const KillCriteria& criteria, const HeaderView& header);
bool kill_matches(const KillCriteria& criteria, const MsgHeader& header);
// A list file line: from, to, subject, area and match any, separated by ^A (1).
KillRequest kill_parse_line(const std::string& line);

enum class KillOutcome { done, cant_open_list, no_criteria, invalid_area };

struct KillResult {
    KillOutcome outcome = KillOutcome::done;
    uint32_t killed = 0;       // Deleted marks written
    uint32_t failed = 0;       // matching messages whose mark could not be written
};

// The work of the worker, without its box: runs the request (or its list file) to the end.
KillResult kill_junk_run(const KillRequest& request);

// Marks messages of one area Deleted. Each record is read again under its lock, tested
// once more with the criteria (another program may have changed it since the scan), and
// only its attribute word is written back, so nothing another program wrote is undone.
// The header file is opened at the first mark and kept for the area's other marks.
class KillMarker {
public:
    explicit KillMarker(uint16_t area) : area_(area) {}
    // 0 written (or deleted already), -1 the record no longer matches (nothing written),
    // or a thread-side code (1, 2 open, 4 no such record, 5 lock, 11 read or write).
    int mark(uint16_t msg, const KillCriteria& criteria);

private:
    uint16_t area_;
    File file_;
    int open_error_ = -1;  // -1 until the first open
};

// The worker's thread body: kill_junk_run, then its result box.
void kill_junk_worker(KillRequest request);

// The " Kill Junk Msgs " dialog: F10 starts a worker with the request, ESC does nothing.
void KillJunkDialog();
