#include "reader/format_steps.h"

#include "ui/ui_state.h"
#include "ui/window.h"

void format_show(const FormatRun& run, const char* text)
{
    if (!run.progress || run.progress != ui_state.top)
        return;
    // The window takes LF alone as its line end.
    for (; *text; ++text)
        if (*text != '\r')
            win_putc(static_cast<unsigned char>(*text));
}
