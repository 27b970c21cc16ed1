#pragma once
// The echo breakdown: who wrote how many messages of a range of the current area, who
// received how many, which subjects were used how often and, in echo areas, how many
// messages came from each origin system. A background worker counts and appends the
// report to a file (or prints it when the name is PRN).
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the worker is given (its own copy).
struct BreakdownParams {
    std::string report_file;   // up to 80 characters; "PRN" is the printer
    uint16_t first = 0;        // first and last message to examine
    uint16_t last = 0;
    uint16_t area = 0;
    bool echo = false;         // Echo or Alt Echo area: origins are counted
    bool ansi = false;         // ANSI area: texts are read as stored
    std::string area_name;
};

struct TallyEntry {
    std::string key;   // in the form met first
    uint32_t count = 0;
};

// A tally of keys compared without regard to case, in the order first met.
struct Tally {
    std::vector<TallyEntry> entries;
    std::unordered_map<std::string, size_t> index;  // lower-case key -> entry

    void add(std::string_view key);
    // By count, largest first; equal counts by key (any case), ascending.
    void sort();
    uint32_t total() const;
};

struct BreakdownCounts {
    uint32_t scanned = 0;
    Tally authors, recipients, subjects, origins;
};

// The origin system of a text: the address in the last parentheses of its last origin
// line (a place name before it dropped). Empty when there is none.
std::string breakdown_origin(std::string_view text);
// The subject as it is counted: without leading blanks and one leading "RE:", trimmed.
std::string breakdown_subject(std::string_view subject);
// Counts the range (deleted messages and headers that cannot be read are passed over)
// and sorts the tallies.
BreakdownCounts breakdown_count(const BreakdownParams& params);
// The report as it is written: date line, summary and one table per non-empty tally.
std::string breakdown_report(const BreakdownParams& params, const BreakdownCounts& counts, const std::string& date);
// The message date text of now: "%d %b %y  %H:%M:%S", or "%a %d %b %y %H:%M" with sea
// dates.
std::string breakdown_date(time_t now, bool sea_dates);

// Appends the report to the file (created when missing; PRN prints it). False when the
// file or the printer cannot be opened or written.
bool breakdown_write(const std::string& name, const std::string& report);

// The worker's thread body: count, write, and the result box.
void breakdown_worker(BreakdownParams params);

// The reader's " Breakdown Echo ": asks for the range and the report file of the current
// area and starts the worker.
void BreakdownDialog();
