// Fuzz entry for the message base as the reader reads it: header records from KDATA and
// their texts from KTEXT, beside the base checker over the same files.
#include "support/fuzz_entries.h"
#include "support/fuzz_scratch.h"

#include "base/base_check.h"
#include "base/current_header.h"
#include "base/msg_access.h"
#include "base/msg_header.h"
#include "base/tmsg_access.h"
#include "core/area_record.h"
#include "core/globals.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Messages of area 1 with a finding of their own.
std::set<uint32_t> damaged_messages(const std::string& dir, long& count)
{
    CheckReport report;
    count = check_area(dir, 1, report);
    std::set<uint32_t> damaged;
    for (const CheckFinding& f : report.findings)
        if (f.msg != 0)
            damaged.insert(f.msg);
    return damaged;
}

}  // namespace

// The first byte picks the reader (bit 0: the background family), an ANSI area (bit 1) and
// where KDATA ends in the rest (the next two bytes, little-endian).
bool fuzz_kdata(const uint8_t* data, size_t size)
{
    if (size < 3)
        return true;
    static const std::string dir = fuzz_scratch_dir("kdata");
    fuzz_clear_dir(dir);
    fuzz_reset_globals();
    const bool background = data[0] & 1;
    const bool ansi = data[0] & 2;
    const size_t cut = std::min<size_t>(data[1] | (data[2] << 8), size - 3);
    fuzz_write_file(dir + "KDATA.001", data + 3, cut);
    fuzz_write_file(dir + "KTEXT.001", data + 3 + cut, size - 3 - cut);

    msg_path = dir;
    AreaRecord area;
    area.name = "FUZZ";
    area.number = 1;
    area.attributes = ansi ? area_ansi : 0;
    area_table.push_back(area);
    current_area_rec = &area_table.back();
    current_area = 1;

    long count = 0;
    const std::set<uint32_t> damaged = damaged_messages(dir, count);
    bool ok = count == static_cast<long>(cut / msg_header_size);
    msg_count = static_cast<uint16_t>(std::min<long>(count, 64));
    // Every message the checker finds sound is read with its text.
    for (uint16_t msg = 1; ok && msg <= msg_count; ++msg) {
        std::string text;
        bool read = false;
        uint16_t length = 0;
        if (background) {
            MsgHeader header;
            ok = tmsg_read_header(1, msg, header) == 0;
            length = header.text_length;
            read = ok && tmsg_read_text(1, msg, header, text, ansi) == 0;
        } else {
            current_msg = msg;
            ok = msg_read_header() == 0 && current_msg == msg;
            length = current_header.text_length;
            const std::optional<std::string> got = ok ? msg_read_text() : std::nullopt;
            read = got.has_value();
            if (got)
                text = *got;
        }
        ok = ok && (read || length == 0 || damaged.count(msg)) && text.size() <= 65535;
    }
    // Whatever the reads wrote back (a normalised text, a header marked Treated) leaves the
    // messages that were sound sound.
    long again = 0;
    const std::set<uint32_t> after = damaged_messages(dir, again);
    ok = ok && again == count && std::includes(damaged.begin(), damaged.end(), after.begin(), after.end());
    fuzz_reset_globals();
    return ok;
}
