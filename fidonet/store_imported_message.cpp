/*
 * Stores one parsed message in the message base of its area. The area is found first, then its
 * base is opened unless the run already has it open, the text is packed if the area allows it, and
 * text and header are written in that order. The result is 0 when stored, 1 when there is no area
 * for it and 2 when the base files fail.
 */
#include "fidonet/import.h"

#include "base/lzhuf_pack.h"
#include "core/areas.h"
#include "core/config.h"

#include <strings.h>

namespace {

// The import waits for a lock as long as it takes, one second between tries.
constexpr RetryRule import_lock_rule{retry_forever, 1000};

// Table position of the area for the message (counts.size() - 1 for a NETBOARD that has
// no record), or -1 when there is none.
long target_position(const ImportedMessage& m, uint16_t& number)
{
    if (!m.echo) {
        number = config.net_board;
        for (size_t i = 0; i < area_table.size(); ++i)
            if (area_table[i].number == number)
                return static_cast<long>(i);
        // One past the last record: comp_ok checks for this and answers false, so such netmail is
        // stored unpacked.
        return static_cast<long>(area_table.size());
    }
    const uint16_t crc = name_crc16(m.area_tag);
    for (size_t i = 0; i < area_table.size(); ++i) {
        const AreaRecord& a = area_table[i];
        // The checksum is a quick filter; the name comparison, which ignores case, decides.
        if (a.name_crc == crc && strcasecmp(a.name.c_str(), m.area_tag.c_str()) == 0) {
            number = a.number;
            return static_cast<long>(i);
        }
    }
    return -1;
}

bool comp_ok(long position)
{
    return position < static_cast<long>(area_table.size()) && (area_table[position].attributes & area_comp_ok);
}

}  // namespace

int store_imported_message(ImportRun& run, ImportedMessage& m)
{
    uint16_t number = 0;
    const long position = target_position(m, number);
    if (position < 0 || number == 0)
        return 1;
    if (run.open_area != number || !run.base.headers_open() || !run.base.texts_open()) {
        run.base.close();
        // Cleared before the open, so a failed attempt is not taken for an open area by the next
        // message.
        run.open_area = 0;
        if (run.base.open_headers(number, lock_retry_rule) != 0 || run.base.open_texts(number, lock_retry_rule) != 0) {
            run.base.close();
            return 2;
        }
        run.open_area = number;
    }

    MsgHeader& h = m.header;
    std::string packed;
    if (comp_ok(position) && m.text.size() > config.compress_threshold) {
        if (m.text.size() > 65100)
            m.text.resize(65099);
        // Packing works on a copy, so m.text is still there to be stored plain when it fails.
        packed = m.text;
        // Made on first need and kept in the run for later messages.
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
    // The text with its NUL is complete before the header that points at it is written.
    if (run.base.lock_text_end(import_lock_rule, 65500) != 0)
        return 2;
    // Read only once the text end is locked, so the header points at the place this text is
    // written to.
    h.text_offset = run.base.text_offset();
    if (run.base.write_text(packed.empty() ? std::string_view(m.text) : std::string_view(packed)) != 0) {
        run.base.end_text();
        return 2;
    }
    // A packed text already has its length from lzhuf_pack.
    if (packed.empty())
        h.text_length = static_cast<uint16_t>(run.base.text_bytes());
    if (run.base.end_text() != 0)
        return 2;
    h.reply_to = h.reply_next = 0;
    uint16_t msg = 0;
    // If this fails, the text is already in the base but no header points at it, and the message
    // counts as not stored.
    if (run.base.append_header(h, msg, import_lock_rule) != 0)
        return 2;
    ++run.total;
    if (static_cast<size_t>(position) < run.counts.size())
        ++run.counts[static_cast<size_t>(position)];
    return 0;
}
