#include "reader/msg_view.h"

#include "core/area_record.h"

void view_from_top(MsgView& view)
{
    view_reset(view);
    view_clear(view);
    if (current_area_rec && (current_area_rec->attributes & area_ansi)) {
        view_ansi(view);
        // The whole text has gone out: the page keys move between messages.
        view.cursor = view.start() + view.text.size();
        return;
    }
    view_page(view);
}
