/*
 * Shows in row 3 where the reader stands in the text, with the line number beside it.
 */
#include "reader/msg_view.h"

#include "core/config.h"
#include "platform/console_write.h"
#include "ui/screen.h"

void view_indicator(const MsgView& view)
{
    console_write("\r\033[0m", 5);
    const int head = (config.head_back << 4 | config.head_fore) & 0xFF;
    // The base ends every text with a CR: a lone CR is an empty text.
    const bool empty = view.text.empty() || view.text == "\r";
    // The order decides: a text that fits on one page is also within the first page, yet shows
    // END.
    const char* state = empty                                                            ? "NULL"
                        : view.at_end()                                                  ? " END"
                        : view.line_index <= static_cast<uint32_t>(view_page_rows()) ? " TOP"
                                                                                         : "MORE";
    scr_puts_attr(70, 3, state, head);
    // Padded to five places so that a shorter number wipes out a longer one.
    scr_printf_attr(75, 3, head, "%-5u", view.line_index);
}
