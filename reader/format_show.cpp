#include "reader/format_steps.h"

#include "ui/ui_state.h"
#include "ui/window.h"

void format_show(const FormatRun& run, const char* text)
{
    if (run.progress && run.progress == ui_state.top)
        win_type(text);
}
