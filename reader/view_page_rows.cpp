/*
 * Counts rows 6 to rows - 1: 19 on 25 rows.
 */
#include "reader/msg_view.h"

#include "ui/ui_state.h"

int view_page_rows()
{
    return ui_state.rows - 6;
}
