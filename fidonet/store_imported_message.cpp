#include "fidonet/import.h"

#include "base/kdata_file_name.h"
#include "base/lzhuf_pack.h"
#include "core/areas.h"

#include <strings.h>

namespace {

// The import waits for a lock as long as it takes, one second between tries.
constexpr RetryRule import_lock_rule{retry_forever, 1000};

// Table position of an area number (areas.size() for one that has no record).
long position_of(const std::vector<AreaRecord>& areas, uint16_t number)
{
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].number == number)
            return static_cast<long>(i);
    return static_cast<long>(areas.size());
}

// Table position of the echo area of the tag, or -1. Only echomail areas carry tags: a tag
// that names a local, private or netmail area is not one the board carries.
long echo_position(const std::vector<AreaRecord>& areas, const std::string& tag)
{
    const uint16_t crc = name_crc16(tag);
    for (size_t i = 0; i < areas.size(); ++i) {
        const AreaRecord& a = areas[i];
        if ((a.attributes & (area_echo | area_alt_echo)) && a.name_crc == crc &&
            strcasecmp(a.name.c_str(), tag.c_str()) == 0)
            return static_cast<long>(i);
    }
    return -1;
}

bool comp_ok(const std::vector<AreaRecord>& areas, long position)
{
    return position < static_cast<long>(areas.size()) && (areas[position].attributes & area_comp_ok);
}

}  // namespace

StoreResult store_imported_message(ImportRun& run, ImportedMessage& m)
{
    const ImportSettings& s = run.settings;
    uint16_t number = 0;
    long position = -1;
    StoreResult stored = store_done;
    if (!m.echo) {
        number = s.net_board;
        position = position_of(s.areas, number);
    } else if ((position = echo_position(s.areas, m.area_tag)) >= 0) {
        number = s.areas[position].number;
    } else if (s.bad_board != 0) {
        // Kept where the sysop finds it, with the AREA line that names its echo.
        number = s.bad_board;
        position = position_of(s.areas, number);
        m.text.insert(0, "AREA:" + m.area_tag + "\r");
        m.header.text_length = static_cast<uint16_t>(std::min<size_t>(m.text.size(), 0xffff));
        stored = store_bad_area;
    }
    if (position < 0 || number == 0)
        return store_no_area;
    if (run.open_area != number || !run.base.headers_open() || !run.base.texts_open()) {
        run.base.close();
        run.open_area = 0;
        if (run.base.open_headers(s.base, number, lock_retry_rule) != 0 ||
            run.base.open_texts(s.base, number, lock_retry_rule) != 0) {
            run.base.close();
            return store_failed;
        }
        run.open_area = number;
    }

    MsgHeader& h = m.header;
    std::string packed;
    if (comp_ok(s.areas, position) && m.text.size() > s.compress_threshold) {
        if (m.text.size() > 65100)
            m.text.resize(65099);
        packed = m.text;
        if (!run.coder)
            run.coder = std::make_unique<LzhufCoder>();
        uint16_t length = 0;
        if (lzhuf_pack(*run.coder, packed, length, {}) == PackResult::packed) {
            h.text_length = length;
            h.attr2 |= attr2_packed;
        } else {
            packed.clear();
        }
    }
    // The text with its NUL is complete before the header that points at it is written. A
    // text that cannot be written whole is left unpointed at, as garbage.
    if (run.base.lock_text_end(import_lock_rule, 65500) != 0)
        return store_stopped;
    h.text_offset = run.base.text_offset();
    if (run.base.write_text(packed.empty() ? std::string_view(m.text) : std::string_view(packed)) != 0) {
        run.base.end_text();
        return store_stopped;
    }
    if (packed.empty())
        h.text_length = static_cast<uint16_t>(run.base.text_bytes());
    if (run.base.end_text() != 0)
        return store_stopped;
    h.reply_to = h.reply_next = 0;
    // The header makes the message part of the base. Before it is written the journal says
    // where it goes, so that a run ended in between can tell whether it got there.
    if (run.base.lock_header_end(import_lock_rule) != 0)
        return store_stopped;
    run.progress.pending = true;
    run.progress.kdata = kdata_file_name(s.base, number);
    run.progress.header_at = run.base.header_end();
    run.progress.text_offset = h.text_offset;
    const bool journaled = toss_journal_write(run);
    run.progress.pending = false;
    uint16_t msg = 0;
    if (!journaled || run.base.append_header(h, msg, import_lock_rule) != 0) {
        run.base.close();
        run.open_area = 0;
        return store_stopped;
    }
    ++run.total;
    if (static_cast<size_t>(position) < run.counts.size())
        ++run.counts[static_cast<size_t>(position)];
    return stored;
}
