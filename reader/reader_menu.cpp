/*
 * Runs the reader's menu bar and turns the chosen entry into a key code. Entries that have a key
 * return that key's code, so the caller can treat the choice like a key press; entries with a code
 * of their own are carried out here and give 0. Labels and codes sit in separate arrays matched by
 * position.
 */
#include "reader/command_loop.h"

#include "nodelist/node_tools.h"
#include "platform/console_write.h"
#include "reader/reader_hooks.h"
#include "reader/subtopic_list.h"
#include "ui/key_codes.h"
#include "ui/menubar.h"
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdlib>

namespace {

// The null pointer ends the labels; the code array has no end mark and must supply one code for
// each label.
const char* const msgs_items[] = {
    " Point & Shoot (aL) ", " Enter New # (F9) ", " Next (^PGDN) ", " Previous (^PGUP) ", " Thread Forward (F) ",
    " Thread Back (B) ", " Selective (F6) ", " Next Match (^L) ", " Delete (^D) ", " Edit Attr (aF7) ",
    " Edit Hdr (F7) ", " Export Msg (^E) ", " Print Msgs (+) ", " Move/Forward (F10) ", " Scan Msgs (F2) ",
    " First Msg (^HOME) ", " Last Msg (^END) ", " View Assoc File (V) ", " Reverse Search (^F6) ",
    " Tag Msg (aM) ", " Rotate msg (TAB) ", nullptr};
// Matched by position: " Thread Back (B) " is the sixth label and 'B' the sixth code. Inserting a
// label without its code would shift every later entry onto the wrong command.
const uint16_t msgs_codes[] = {key_alt_l,  key_f9,     key_ctrl_pgdn, key_ctrl_pgup, 'F',      'B',
                               key_f6,     key_ctrl_l, key_ctrl_d,    key_alt_f7,    key_f7,   key_ctrl_e,
                               '+',        key_f10,    key_f2,        key_ctrl_home, key_ctrl_end, 'V',
                               key_ctrl_f6, key_alt_m, key_tab};

const char* const areas_items[] = {" Point & Shoot (aA) ", " Enter New # (F8) ", " Next (>)", " Previous (<) ",
                                   " Make an asshole (^Y) ", " Free assholes (aY) ", " Set Subtopic (aP) ",
                                   " Free Subtopics ", nullptr};
// The last code belongs to no key in the label; reader_menu handles it itself.
const uint16_t areas_codes[] = {key_alt_a, key_f8,    '>',       '<',
                                key_ctrl_y, key_alt_y, key_alt_p, key_menu_free_subtopics};

const char* const post_items[] = {" Reply (R) ", " Edit Text (F3) ", " Edit Hdr (F7) ", " New Msg (W) ",
                                  " Net Reply To Echo Msg (^R) ", nullptr};
const uint16_t post_codes[] = {'R', key_f3, key_f7, 'W', key_ctrl_r};

const char* const misc_items[] = {
    " Quit/Cont (ESC) ", " Toggle Wrap (^W) ", " Toggle Origin (^O) ", " Edit Default Origin (aO) ",
    " Toggle Kludge Lines (^T) ", " Save LMRs (aS) ", " Load LMRs (^A) ", " Kill Junk (^K) ",
    " Toggle Current Name (aT) ", " Toggle Delete View (aD) ", " Change Address (aC) ", " NodeList Review (aN) ",
    " Rewrite unencrypted (aV) ", " Exit NOW (aX) ", " Custom menu (\\) ", " Breakdown Echo ",
    " Edit nodelist entry ", " Send complaint to author ", " Change codepage ", " Node Info. (^N) ", nullptr};
// The four key_menu codes are handled in reader_menu; the others go back to the caller.
const uint16_t misc_codes[] = {key_esc,    key_ctrl_w,         key_ctrl_o,           key_alt_o,
                               key_ctrl_t, key_alt_s,          key_ctrl_a,           key_ctrl_k,
                               key_alt_t,  key_alt_d,          key_alt_c,            key_alt_n,
                               key_alt_v,  key_alt_x,          '\\',                 key_menu_breakdown,
                               key_menu_node_editor, key_menu_complaint, key_menu_codepage, key_ctrl_n};

// One label list serves both position menus, which differ only in their codes.
const char* const pos_items[] = {"Pos 0", "Pos 1", "Pos 2", "Pos 3", "Pos 4", "Pos 5", "Pos 6", "Pos 7", "Pos 8", "Pos 9",
                                 nullptr};
// The index equals the slot, so Alt-0 comes first and "Pos 3" is key_alt_1 + 2.
const uint16_t save_codes[] = {key_alt_0,     key_alt_1,     key_alt_1 + 1, key_alt_1 + 2, key_alt_1 + 3,
                               key_alt_1 + 4, key_alt_1 + 5, key_alt_1 + 6, key_alt_8,     key_alt_9};
const uint16_t restore_codes[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

// The row of null pointers marks the end of the menus.
const Menu menus[] = {
    {" Msgs ", msgs_items, msgs_codes},      {" Areas ", areas_items, areas_codes},
    {" Post ", post_items, post_codes},      {" mIsc ", misc_items, misc_codes},
    {" SavePos ", pos_items, save_codes},    {" RstrPos ", pos_items, restore_codes},
    {nullptr, nullptr, nullptr},
};

[[noreturn]] void refund()
{
    // The screen is closed first, so the text is written after the interface has stopped.
    ui_stop();
    const char text[] = "\r\n$0.00 <=-Here's your refund.  Don't use it anymore.\r\n";
    // The size counts the closing null character, which is not to be written.
    console_write(text, sizeof text - 1);
    std::exit(255);
}

}  // namespace

int reader_menu()
{
    const int code = menubar_run(" You rang? ", menus);
    switch (code) {
    case key_menu_complaint:
        // This call does not return, so control cannot run on into the next case.
        refund();
    case key_menu_codepage:
        select_codepage();
        return 0;
    case key_menu_free_subtopics:
        subtopic_free();
        return 0;
    case key_menu_node_editor:
        node_editor();
        return 0;
    case key_menu_breakdown:
        // This beeps until the program has set the hook.
        reader_hooks.breakdown();
        return 0;
    default:
        return code;
    }
}
