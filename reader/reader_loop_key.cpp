#include "reader/reader_loop.h"

#include "ui/key_codes.h"

bool reader_loop_key(int key)
{
    switch (key) {
    case 194:  // F8
    case 195:  // F9
    case 158:  // Alt-A
    case 166:  // Alt-L
    case key_right:
    case key_ctrl_pgdn:
    case key_left:
    case key_ctrl_pgup:
    case key_esc:
    case 'Q':
    case 144:  // Alt-Q
    case ',':
    case '.':
    case '<':
    case '>':
    case 128:  // Alt-9
    case 129:  // Alt-0
    case 222:  // Ctrl-F1 .. Ctrl-F5
    case 223:
    case 224:
    case 225:
    case 226:
    case 229:  // Ctrl-F8
    case 188:  // F2
    case 192:  // F6
    case 12:   // Ctrl-L
    case key_ctrl_down:
    case 227:  // Ctrl-F6
    case key_ctrl_up:
    case key_ctrl_y:
    case key_ctrl_k:
    case 153:  // Alt-P
    case 'F':
    case 'B':
    case 2:    // Ctrl-B
    case 6:    // Ctrl-F
    case 161:  // Alt-F
    case 176:  // Alt-B
        return true;
    default:
        return (key >= 248 && key <= 255) || (key >= '0' && key <= '9');  // Alt-1 .. Alt-8, 0 .. 9
    }
}
