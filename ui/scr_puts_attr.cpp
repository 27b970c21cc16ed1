#include "ui/screen.h"

#include <cstring>

int scr_puts_attr(int col, int row, const char* text, int attr)
{
    if (!text)
        return 0;
    ScreenLock lock;
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length; ++i)
        screen_put(col - 1 + i, row - 1, Cell{static_cast<uint8_t>(text[i]), static_cast<uint8_t>(attr)});
    return length;
}
