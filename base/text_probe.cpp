/*
 * Reads just the beginning of message texts, for callers that look into many of them. The file is
 * opened at the first text that is not empty and stays open for the following calls. A failed open
 * or seek is remembered in failed_.
 */
#include "base/text_probe.h"

#include "base/base_retry.h"
#include "base/kdata_file_name.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

TextProbe::TextProbe(uint16_t area, const char* window_title) : area_(area), window_title_(window_title) {}

bool TextProbe::read(const MsgHeader& header, std::string& text)
{
    text.clear();
    // After such a failure later calls give up at once, so the user sees a single error box
    // instead of one for each message.
    if (failed_)
        return false;
    // An empty text is a success and does not need the file.
    if (header.text_length == 0)
        return true;
    if (!ktext_.is_open()) {
        const int err = ktext_.open(ktext_file_name(area_), FileAccess::read, FileShare::deny_none);
        if (err != 0) {
            error_box(err == EACCES ? " Can't get text access " : " Can't open textfile ");
            failed_ = true;
            return false;
        }
    }
    if (!base_retry({2, 0}, [&] { return ktext_.seek(header.text_offset, SEEK_SET) >= 0; })) {
        error_box(" TEXT SEEK ERROR ");
        failed_ = true;
        return false;
    }
    // Zero-filled with one byte to spare, so a short read is followed by a NUL.
    char buffer[probe_bytes + 1] = {};
    const size_t want = std::min<size_t>(header.text_length, probe_bytes);
    if (ktext_.read(buffer, want) < 0) {
        if (window_title_)
            status_box_titled(window_title_, " TEXT READ ERROR ");
        else
            status_box(" TEXT READ ERROR ");
        // Does not set failed_: the next message is tried again.
        return false;
    }
    // Ends at the first NUL or after want bytes, whichever comes first.
    text.assign(buffer, strnlen(buffer, want));
    return true;
}
