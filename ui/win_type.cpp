/*
 * Types text through win_putc, so tabs and newlines take effect.
 */
#include "ui/window.h"

void win_type(const char* text)
{
    if (!text)
        return;
    for (; *text; ++text)
        win_putc(static_cast<unsigned char>(*text));
}
