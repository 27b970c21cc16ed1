#include "base/msg_access.h"

#include "base/base_open.h"
#include "base/base_read_text.h"
#include "base/base_rewrite_text.h"
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "base/normalise_text.h"
#include "base/text_charset.h"
#include "base/unpack_text.h"
#include "core/area_record.h"
#include "core/globals.h"
#include "ui/message_box.h"

#include <cerrno>
#include <cstdio>

std::optional<std::string> msg_read_text()
{
    MsgHeader& h = current_header;
    if (h.text_length == 0)
        return std::nullopt;

    const std::string name = ktext_file_name(current_area);
    File f;
    bool waited = false;
    const auto awaiting = [&] {
        status_box(" Awaiting access ");
        waited = true;
    };
    const int err = base_open(f, name, FileAccess::read, 0, {10, 1000}, awaiting);
    if (err == EACCES) {
        error_box(" Can't get access ");
        return std::nullopt;
    }
    if (err != 0) {
        error_box(" Can't open textfile ");
        return std::nullopt;
    }
    if (!base_retry({10, 1000}, [&] { return f.seek(h.text_offset, SEEK_SET) >= 0; }, awaiting)) {
        error_box(" TEXT SEEK ERROR ");
        return std::nullopt;
    }
    if (waited)
        status_close();

    const bool packed = (h.attr2 & attr2_packed) != 0;
    StoredText stored;
    const ReadTextResult rc = base_read_text(f, h.text_offset, h.text_length, packed, {0, 0},
                                             [] { status_box(" Reducing text size to fit... "); },
                                             stored);
    f.close();
    if (rc != read_text_ok)
        return std::nullopt;

    if (packed) {
        // A packed text that was not read whole cannot be unpacked either.
        if (!stored.complete || !unpack_text(stored.text)) {
            h.text_length = 0;
            return std::nullopt;
        }
        return std::move(stored.text);
    }

    const bool ansi = current_area_rec && (current_area_rec->attributes & area_ansi);
    // A UTF-8 text's bytes 0x8D are parts of its characters, never soft returns.
    if ((h.attr2 & attr2_treated) || ansi || text_is_multibyte(stored.text))
        return std::move(stored.text);

    // The normalised text is written back only where it and its NUL fit in the bytes up to
    // the old NUL: a damaged text_length that claims more must not let it reach the next text.
    const size_t stored_size = stored.text.size();
    normalise_text(stored.text);
    if (stored.complete && stored.text.size() <= stored_size && stored.text.size() + 1 < h.text_length) {
        const auto length = static_cast<uint16_t>(stored.text.size() + 1);
        File w;
        if (w.open(name, FileAccess::read_write, FileShare::deny_none) == 0 &&
            base_rewrite_text(w, h.text_offset, stored.text, length + 1u, lock_retry_rule) == 0) {
            w.close();
            const uint32_t offset = h.text_offset;
            msg_update_header([&](MsgHeader& stored) {
                // Only the record of the text just written; one moved meanwhile stays as it is.
                if (stored.text_offset != offset)
                    return;
                stored.text_length = length;
                stored.attr2 |= attr2_treated;
            });
        }
    }
    return std::move(stored.text);
}
