/*
 * Null text writes nothing and gives 0; otherwise the result is the full string length, even if
 * the screen edge cuts the text.
 */
#include "ui/screen.h"

#include "platform/screen.h"

#include <string_view>

int scr_puts_attr(int col, int row, const char* text, int attr)
{
    if (!text)
        return 0;
    const std::string_view line(text);
    screen_put_text(col - 1, row - 1, line, static_cast<uint8_t>(attr));
    return static_cast<int>(line.size());
}
