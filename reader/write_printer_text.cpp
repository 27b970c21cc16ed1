/*
 * Sends text to the printer target with LF as CR LF, counting page_line up per line and back to 0
 * at a form feed.
 */
#include "reader/format_message.h"
#include "reader/format_steps.h"

void write_printer_text(FormatTarget& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '\n') {
            out.write("\r\n");
            ++page_line;
        } else {
            out.write(std::string_view(&c, 1));
            if (c == '\f')
                page_line = 0;
        }
    }
}
