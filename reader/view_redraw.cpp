/*
 * Clears the text rows and fills them again from view.cursor.
 */
#include "reader/msg_view.h"

void view_redraw(MsgView& view)
{
    view_clear(view);
    view_page(view);
}
