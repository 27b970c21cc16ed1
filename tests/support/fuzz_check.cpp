// Fuzz entry for the base checker's read of the last-read file.
#include "support/fuzz_entries.h"
#include "support/fuzz_scratch.h"

#include "base/base_check.h"

#include <string>

// The first byte picks TOTALAREAS (0: LASTREAD.BB2 with 512 areas), the second how many
// areas have a known message count (up to 31), one byte each after it (255: an area
// without base files); the rest is the file.
bool fuzz_check_lastread(const uint8_t* data, size_t size)
{
    if (size < 2)
        return true;
    const uint16_t total = data[0] % 64;
    const size_t known = data[1] % 32;
    if (size < 2 + known)
        return true;
    static const std::string dir = fuzz_scratch_dir("checklr");
    fuzz_clear_dir(dir);
    AreaCounts counts(known + 1, UINT32_MAX);
    for (size_t a = 1; a <= known; ++a)
        counts[a] = data[1 + a] == 255 ? UINT32_MAX : data[1 + a];
    const uint8_t* file = data + 2 + known;
    const size_t length = size - 2 - known;
    fuzz_write_file(dir + (total ? "LASTREAD.BBS" : "LASTREAD.BB2"), file, length);
    CheckReport report;
    check_lastread(dir, total, counts, report);
    // Every whole pointer past its area's known end is one finding, and nothing else is.
    const size_t areas = total ? total : 512;
    size_t past = 0;
    for (size_t at = 0; at + 1 < length; at += 2) {
        const size_t a = (at / 2) % areas + 1;
        const uint32_t pointer = file[at] | file[at + 1] << 8;
        if (a < counts.size() && counts[a] != UINT32_MAX && pointer > counts[a])
            ++past;
    }
    bool ok = report.unreadable.empty() && report.findings.size() == past;
    for (const CheckFinding& f : report.findings)
        ok = ok && f.area == 0 && f.text.rfind(total ? "LASTREAD.BBS: user " : "LASTREAD.BB2: user ", 0) == 0;
    return ok;
}
