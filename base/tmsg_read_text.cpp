/*
 * Fetches one message's text from the area's text file and hands it back unpacked or normalised.
 * The stored bytes take one of two paths by the packed bit: unpacking, or normalising followed by
 * an attempt to store the shorter result. Storing is optional work: the caller gets the text and 0
 * even when the rewrite or the header update does not succeed.
 */
#include "base/tmsg_access.h"

#include "base/base_open.h"
#include "base/base_read_text.h"
#include "base/base_rewrite_text.h"
#include "base/kdata_file_name.h"
#include "base/normalise_text.h"
#include "base/text_charset.h"
#include "base/tunpack_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

int tmsg_read_text(uint16_t area, uint16_t msg, MsgHeader& header, std::string& text, bool ansi_area)
{
    text.clear();
    if (header.text_length == 0)
        return 8;
    const uint16_t length = std::min<uint16_t>(header.text_length, 65500);

    const std::string name = ktext_file_name(area);
    File f;
    const int err = base_open(f, name, FileAccess::read, 0, {10, 1000});
    if (err == EACCES)
        return 1;
    if (err != 0)
        return 2;
    if (!base_retry({10, 1000}, [&] { return f.seek(header.text_offset, SEEK_SET) >= 0; }))
        return 4;

    const bool packed = (header.attr2 & attr2_packed) != 0;
    StoredText stored;
    const ReadTextResult rc = base_read_text(f, header.text_offset, length, packed, {10, 500}, {}, stored);
    f.close();
    if (rc == read_text_no_memory)
        return 3;
    if (rc != read_text_ok)
        return 11;

    if (packed) {
        // An incomplete read is not given to the unpacker. The zero length goes only into the
        // caller's header, so a second call with it returns 8 without opening the file.
        if (!stored.complete || !tunpack_text(stored.text)) {
            header.text_length = 0;
            return 13;
        }
        text = std::move(stored.text);
        return 0;
    }

    if (!(header.attr2 & attr2_treated) && !ansi_area && !text_keeps_8d(stored.text)) {
        // Written back only where the text and its NUL fit in the bytes up to the old NUL.
        const size_t stored_size = stored.text.size();
        normalise_text(stored.text);
        // With length 100 the new text may have at most 98 characters: text_length becomes 99 and
        // the rewrite covers 100 bytes, none beyond the old extent.
        if (stored.complete && stored.text.size() <= stored_size && stored.text.size() + 1 < length) {
            const auto new_length = static_cast<uint16_t>(stored.text.size() + 1);
            File w;
            if (w.open(name, FileAccess::read_write, FileShare::deny_none) == 0 &&
                base_rewrite_text(w, header.text_offset, stored.text, new_length + 1u,
                                  lock_retry_rule) == 0) {
                w.close();
                const uint32_t offset = header.text_offset;
                // The offset is compared under the record's lock, since the message may have moved
                // since header was read.
                tmsg_update_header(area, msg, [&](MsgHeader& stored) {
                    // Only the record of the text just written; one moved meanwhile stays.
                    if (stored.text_offset != offset)
                        return;
                    stored.text_length = new_length;
                    stored.attr2 |= attr2_treated;
                }, &header);
            }
        }
    }
    text = std::move(stored.text);
    return 0;
}
