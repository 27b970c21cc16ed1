/*
 * Links the reader to the writer by storing the writer's functions in the shared reader_hooks,
 * through which they can be called; repeating the call changes nothing.
 */
#include "writer/compose.h"
#include "writer/header_editor.h"
#include "writer/replies.h"
#include "writer/tear_origin.h"

#include "reader/reader_hooks.h"

void writer_install_hooks()
{
    reader_hooks.header_editor = header_editor;
    reader_hooks.write_new = write_new_message;
    reader_hooks.write_reply = write_reply;
    reader_hooks.edit_text = edit_message_text;
    reader_hooks.origin_dialog = default_origin_dialog;
    reader_hooks.return_receipt = return_receipt;
    reader_hooks.move_forward = move_forward_cc;
}
