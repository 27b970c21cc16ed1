/*
 * Appends one message text, made of four pieces, to the text file of current_area and returns a
 * byte count, or 0 on a failure or an empty body. The order is open, seek to the end, lock there,
 * write the pieces, end the text. Each failing step shows its message and returns early.
 */
#include "base/msg_access.h"

#include "base/base_writer.h"
#include "base/kdata_file_name.h"
#include "base/text_open_waiting.h"
#include "core/globals.h"

#include <cerrno>
#include <cstdio>

uint16_t msg_append_text(std::string_view first, std::string_view second, std::string_view body,
                         std::string_view suffix, FileInfo& status)
{
    // Only body decides: when it is empty, status stays untouched and the other pieces are not
    // written.
    if (body.empty())
        return 0;
    status = file_info(ktext_file_name(current_area));
    if (!status.exists)
        status.size = 0;

    BaseWriter w;
    if (!text_open_waiting(" Hang on ", " Awaiting access... ", [&](const BeforePause& before_pause) {
            return w.open_texts(current_area, {10, 1000}, before_pause);
        }))
        return 0;
    if (!base_retry({10, 100}, [&] { return w.text_file().seek(0, SEEK_END) >= 0; }))
        return text_write_failed(" Error finding EOF ");

    // The text goes where the lock is held, which is past the size taken above when
    // another writer appended in between; status tells the caller where.
    const int lock = w.lock_text_end(lock_retry_rule);
    if (lock == EACCES)
        return text_write_failed(" Access temporarily denied ");
    if (lock != 0)
        return text_write_failed(" Error finding EOF ");
    // From here on size is the offset where this text starts, not the file's length.
    status.size = w.text_offset();
    for (std::string_view piece : {first, second, body, suffix}) {
        if (w.write_text(piece) != 0)
            return text_write_failed(" Write error! ");
    }
    const uint32_t bytes = w.text_bytes();
    if (w.end_text() != 0)
        return text_write_failed(" Write error! ");
    return static_cast<uint16_t>(bytes + 2);
}
