#include "reader/message_display.h"

#include "base/current_header.h"
#include "core/charset_ids.h"
#include "platform/screen.h"
#include "platform/utf8.h"
#include "reader/reader_state.h"

#include <cstring>

void draw_header_names()
{
    if (!header_charset)
        return;
    const MsgHeader& h = current_header;
    // Where draw_header put them: 0-based column and row, and the width of the field.
    const struct {
        const char* value;
        size_t size;
        int col, row, width;
    } fields[] = {
        {h.from.data(), h.from.size(), 4, 0, 35},
        {h.to.data(), h.to.size(), 45, 0, 35},
        {h.subject.data(), h.subject.size(), 7, 1, 63},
    };
    for (const auto& f : fields) {
        const std::string_view bytes(f.value, strnlen(f.value, f.size));
        bool plain = true;
        for (char c : bytes)
            plain &= static_cast<unsigned char>(c) < 0x80;
        // A name typed in the code page beside a UTF-8 text stays as it is.
        if (plain || (header_charset->multibyte && !utf8_with_multibyte(bytes)))
            continue;
        const std::string utf8 = header_field_utf8(bytes, header_charset);
        ScreenLock lock;
        const uint8_t attr = screen_get(f.col, f.row).attr;
        for (int i = 0; i < f.width; ++i)
            screen_put(f.col + i, f.row, Cell{' ', attr});
        screen_put_utf8(f.col, f.row, utf8, attr, f.width);
    }
}
