/*
 * Drives one BaseWriter through a whole append: open KDATA, open and lock KTEXT, write and end the
 * text, then append the headers. With hold_both the end of KDATA is locked before KTEXT is even
 * opened. Each failing step returns at once, and the writer's destructor frees the locks and
 * files.
 */
#include "base/base_append_message.h"

#include "base/base_writer.h"

#include <cerrno>

namespace {

AppendResult fail(AppendFailure failure, int err)
{
    AppendResult r;
    r.failure = failure;
    r.err = err;
    return r;
}

}  // namespace

AppendResult base_append_message(uint16_t area, std::string_view text, std::span<MsgHeader> headers,
                                 const AppendRules& rules)
{
    BaseWriter w;
    if (int err = w.open_headers(area, rules.open, rules.before_open_pause))
        return fail(append_header_open, err);
    if (rules.hold_both) {
        if (int err = w.lock_header_end(rules.lock))
            return fail(append_header_lock, err);
    }
    if (int err = w.open_texts(area, rules.open, rules.before_open_pause))
        return fail(append_text_open, err);
    // Either limit keeps a plain text_length within 65500: 65500 + 0 for the import, 65498 + 2 for
    // the save.
    const uint32_t limit = rules.import_length ? 65500 : BaseWriter::max_text_bytes;
    if (int err = w.lock_text_end(rules.lock, limit))
        return fail(append_text_lock, err);
    if (int err = w.write_text(text))
        return fail(append_write, err);
    const uint32_t offset = w.text_offset();
    const uint32_t bytes = w.text_bytes();
    if (int err = w.end_text(rules.hold_both))
        return fail(append_write, err);

    AppendResult result;
    for (size_t i = 0; i < headers.size(); ++i) {
        MsgHeader& h = headers[i];
        h.text_offset = offset;
        // A packed text's length is its packed bytes + 1, whoever stores it.
        const bool packed = (h.attr2 & attr2_packed) != 0;
        // For 100 stored bytes this gives 101 when packed, 100 for the import and 102 for the
        // save.
        h.text_length = static_cast<uint16_t>(packed ? bytes + 1 : rules.import_length ? bytes : bytes + 2);
        uint16_t number = 0;
        // Appending releases the header lock, so each header after the first locks the end of
        // KDATA anew. Headers already written stay when a later one fails.
        if (int err = w.append_header(h, number, rules.lock))
            return fail(err == EACCES ? append_header_lock : append_write, err);
        if (i == 0)
            result.first_number = number;
    }
    return result;
}
