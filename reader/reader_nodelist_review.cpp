/*
 * Opens the nodelist scanner, or shows a box and waits for a key when the index is empty.
 */
#include "reader/reader_hooks.h"

#include "nodelist/node_tools.h"
#include "nodelist/nodelist.h"
#include "ui/message_box.h"

void reader_nodelist_review()
{
    if (nodelist_index.empty()) {
        status_box_titled(" Can't ", " No nodelist available. ");
        status_wait_any();
        return;
    }
    nodelist_scanner();
}
