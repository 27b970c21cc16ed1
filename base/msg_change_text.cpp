/*
 * Stores the new text first, over the old one or at the end of the file, and then points the
 * header at it. Text beyond BaseWriter::max_text_bytes is cut off.
 */
#include "base/msg_access.h"

#include "base/base_writer.h"
#include "base/current_header.h"

int msg_change_text(std::string_view text)
{
    if (text.empty())
        return -1;
    text = text.substr(0, BaseWriter::max_text_bytes);
    const MsgHeader& h = current_header;
    uint32_t offset = h.text_offset;
    uint16_t length = 0;
    // A text_length of 102 takes up to 100 bytes. Below 2 the unsigned subtraction would wrap and
    // let any text seem to fit.
    if (h.text_length >= 2 && text.size() <= h.text_length - 2u) {
        if (msg_rewrite_text(text) == 0)
            return -1;
        length = static_cast<uint16_t>(text.size() + 2);
    } else {
        FileInfo status;
        length = msg_append_text({}, {}, text, {}, status);
        if (length == 0)
            return -1;
        offset = static_cast<uint32_t>(status.size);
    }
    // Coming last, this leaves the header on the old text when an append fails.
    return msg_update_header([&](MsgHeader& stored) {
        stored.text_offset = offset;
        stored.text_length = length;
        stored.attr2 &= static_cast<uint16_t>(~attr2_packed);
    });
}
