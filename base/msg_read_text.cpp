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

namespace {

void awaiting_access(bool& waited)
{
    status_box(" Awaiting access ");
    waited = true;
}

// The read of msg_read_text_from into stored, whose buffer it uses.
bool read_stored(File& f, const std::string& name, StoredText& stored, TextReadAhead* ahead)
{
    MsgHeader& h = current_header;
    if (h.text_length == 0)
        return false;

    const bool packed = (h.attr2 & attr2_packed) != 0;
    const ReadTextResult rc = base_read_text(f, h.text_offset, h.text_length, packed, {0, 0},
                                             [] { status_box(" Reducing text size to fit... "); },
                                             stored, ahead);
    if (rc != read_text_ok)
        return false;

    if (packed) {
        // A packed text that was not read whole cannot be unpacked either.
        if (!stored.complete || !unpack_text(stored.text)) {
            h.text_length = 0;
            return false;
        }
        return true;
    }

    const bool ansi = current_area_rec && (current_area_rec->attributes & area_ansi);
    // A text whose set has a character at 0x8D (UTF-8, CP866 ...) holds no soft returns.
    if ((h.attr2 & attr2_treated) || ansi || text_keeps_8d(stored.text))
        return true;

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
    return true;
}

}  // namespace

bool msg_open_text(File& ktext)
{
    bool waited = false;
    const int err = base_open(ktext, ktext_file_name(current_area), FileAccess::read, 0, {10, 1000},
                              [&] { awaiting_access(waited); });
    if (err == EACCES) {
        error_box(" Can't get access ");
        return false;
    }
    if (err != 0) {
        error_box(" Can't open textfile ");
        return false;
    }
    if (waited)
        status_close();
    return true;
}

bool msg_read_text_from(File& ktext, const std::string& name, std::string& text, TextReadAhead* ahead)
{
    StoredText stored;
    stored.text = std::move(text);
    const bool ok = read_stored(ktext, name, stored, ahead);
    text = std::move(stored.text);
    if (!ok)
        text.clear();
    return ok;
}

std::optional<std::string> msg_read_text()
{
    const MsgHeader& h = current_header;
    if (h.text_length == 0)
        return std::nullopt;

    File f;
    if (!msg_open_text(f))
        return std::nullopt;
    bool waited = false;
    if (!base_retry({10, 1000}, [&] { return f.seek(h.text_offset, SEEK_SET) >= 0; },
                    [&] { awaiting_access(waited); })) {
        error_box(" TEXT SEEK ERROR ");
        return std::nullopt;
    }
    if (waited)
        status_close();

    std::string text;
    if (!msg_read_text_from(f, ktext_file_name(current_area), text))
        return std::nullopt;
    return text;
}
