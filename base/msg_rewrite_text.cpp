#include "base/msg_access.h"

#include "base/base_open.h"
#include "base/base_rewrite_text.h"
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "base/text_open_waiting.h"
#include "core/globals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

uint16_t msg_rewrite_text(std::string_view text)
{
    if (text.empty())
        return 0;
    const MsgHeader& h = current_header;

    File f;
    if (!text_open_waiting(" Hold ", " Waiting for access ", [&](const BeforePause& before_pause) {
            return base_open(f, ktext_file_name(current_area), FileAccess::read_write, 0, {10, 1000}, before_pause);
        }))
        return 0;
    if (!base_retry({10, 100}, [&] { return f.seek(h.text_offset, SEEK_SET) >= 0; }))
        return text_write_failed(" Error seeking to pos ");

    // At most text_length bytes of the text and one NUL: all inside the lock of
    // text_length + 1 bytes, and never more than the text and its NUL, so that the bytes
    // behind the old text are left alone.
    const std::string_view bytes = text.substr(0, std::min<size_t>(text.size(), h.text_length));
    const int rc = base_rewrite_text(f, h.text_offset, bytes, h.text_length + 1u, lock_retry_rule);
    if (rc == EACCES)
        return text_write_failed(" Access temporarily denied ");
    if (rc != 0)
        return text_write_failed(" Write error! ");
    return static_cast<uint16_t>(bytes.size() + 2);
}
