/*
 * Brings current_msg into range, opens the area's header file for reading and decodes that one
 * record into the chosen buffer. A busy file is waited for behind a status box; failures from the
 * opening onward show an error box.
 */
#include "base/msg_access.h"

#include "base/base_open.h"
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "core/globals.h"
#include "ui/message_box.h"

#include <cerrno>
#include <cstdio>

int msg_read_header(bool aux)
{
    // An empty area has no record to fall back on, so this returns without a box.
    if (msg_count == 0)
        return -1;
    if (current_msg == 0 || current_msg > msg_count)
        current_msg = 1;

    File f;
    bool waited = false;
    const int err = base_open(f, kdata_file_name(current_area), FileAccess::read, 0, {10, 1000}, [&] {
        status_box_titled(" Hold on ", " Awaiting access ");
        waited = true;
    });
    if (err == EACCES) {
        error_box("Access temporarily denied.");
        return -1;
    }
    if (err != 0) {
        error_box("Can't open msg datafile");
        return -1;
    }
    if (waited)
        status_close();

    // A record that is not (or not wholly) in the file counts as a failed seek.
    const int64_t at = static_cast<int64_t>(current_msg - 1) * msg_header_size;
    unsigned char bytes[msg_header_size];
    // Messages count from 1, so message 3 starts at byte 380. Each try seeks again, because a
    // short read may have moved the file position.
    const bool read = base_retry({10, 100}, [&] {
        return f.seek(at, SEEK_SET) == at && f.read(bytes, sizeof bytes) == sizeof bytes;
    });
    if (!read) {
        error_box(" SEEK ERROR ");
        return -1;
    }
    // Decoding only a completely read record keeps a failed read from leaving a half-filled
    // header.
    msg_header_decode(bytes, aux ? aux_header : current_header);
    return 0;
}
