#include "base/msg_access.h"

#include "base/base_writer.h"
#include "base/current_header.h"

int msg_change_text(std::string_view text)
{
    if (text.empty())
        return -1;
    text = text.substr(0, BaseWriter::max_text_bytes);
    MsgHeader& h = current_header;
    if (h.text_length >= 2 && text.size() <= h.text_length - 2u) {
        if (msg_rewrite_text(text) == 0)
            return -1;
        h.text_length = static_cast<uint16_t>(text.size() + 2);
    } else {
        FileInfo status;
        const uint16_t length = msg_append_text({}, {}, text, {}, status);
        if (length == 0)
            return -1;
        h.text_offset = static_cast<uint32_t>(status.size);
        h.text_length = length;
    }
    h.attr2 &= static_cast<uint16_t>(~attr2_packed);
    return msg_write_header();
}
