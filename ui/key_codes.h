#pragma once
// The key codes shared by the whole program: ordinary characters as their byte value,
// extended keys as scan code OR 0x80 (in 8 bits), with five codes folded (see key_get).
// docs/keys.md tells how each is typed on a terminal.

enum KeyCode : int {
    key_ctrl_enter = 10,
    key_ctrl_k = 11,
    key_enter = 13,
    key_ctrl_y = 25,
    key_esc = 27,
    key_snapshot = 30,  // Ctrl-^
    key_alt_minus = 130, key_alt_quote = 130,
    key_alt_equals = 131, key_f11 = 131,
    key_ctrl_pgup = 132,
    key_f12 = 133,
    key_ctrl_up = 134,
    key_ctrl_down = 135,
    key_shift_f12 = 136,
    key_shift_tab = 143,
    key_alt_j = 164,
    key_alt_n = 177,
    key_f1 = 187, key_f9 = 195, key_f10 = 196,
    key_home = 199, key_up = 200, key_pgup = 201,
    key_left = 203, key_right = 205,
    key_end = 207, key_down = 208, key_pgdn = 209,
    key_insert = 210, key_delete = 211,
    key_shift_f1 = 212, key_shift_f10 = 221,
    key_ctrl_f1 = 222, key_ctrl_f10 = 231,
    key_alt_f1 = 232, key_alt_f10 = 241,
    key_ctrl_left = 243, key_ctrl_right = 244,
    key_ctrl_end = 245, key_ctrl_pgdn = 246, key_ctrl_home = 247,
};
