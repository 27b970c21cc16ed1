/*
 * Hands the reader's writing, origin and move commands to the functions in reader_hooks. msg_count
 * is read after the hook returns, so the result tells of the area as the hook left it.
 */
#include "reader/reader_hooks.h"

#include "base/msg_access.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "ui/key_codes.h"

bool reader_write(ReaderRun&, int key)
{
    const ReaderHooks& h = reader_hooks;
    switch (key) {
    case 'W':
    case key_f4:
    case key_alt_w:
        h.write_new(key == key_alt_w);
        return msg_count != 0;
    case 'R':
    case key_f5:
    case key_ctrl_r:
        h.write_reply(key == key_ctrl_r);
        return msg_count != 0;
    case key_f3:
        h.edit_text();
        return msg_count != 0;
    default:
        break;
    }
    // A key without a case beeps and gives true, whatever msg_count is.
    error_beep();
    return true;
}

void reader_origin_dialog()
{
    reader_hooks.origin_dialog();
}

bool reader_move_forward(ReaderRun&, int)
{
    reader_hooks.move_forward();
    return msg_count != 0;
}
