#include "reader/command_loop.h"

#include "nodelist/node_tools.h"
#include "platform/console_write.h"
#include "reader/reader_hooks.h"
#include "reader/subtopic_list.h"
#include "ui/menubar.h"
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdlib>

namespace {

const char* const msgs_items[] = {
    " Point & Shoot (aL) ", " Enter New # (F9) ", " Next (^PGDN) ", " Previous (^PGUP) ", " Thread Forward (F) ",
    " Thread Back (B) ", " Selective (F6) ", " Next Match (^L) ", " Delete (^D) ", " Edit Attr (aF7) ",
    " Edit Hdr (F7) ", " Export Msg (^E) ", " Print Msgs (+) ", " Move/Forward (F10) ", " Scan Msgs (F2) ",
    " First Msg (^HOME) ", " Last Msg (^END) ", " View Assoc File (V) ", " Reverse Search (^F6) ",
    " Tag Msg (aM) ", " Rotate msg (TAB) ", nullptr};
const uint16_t msgs_codes[] = {166, 195, 246, 132, 70, 66, 192, 12, 4, 238, 193,
                               5,   43,  196, 188, 247, 245, 86, 227, 178, 9};

const char* const areas_items[] = {" Point & Shoot (aA) ", " Enter New # (F8) ", " Next (>)", " Previous (<) ",
                                   " Make an asshole (^Y) ", " Free assholes (aY) ", " Set Subtopic (aP) ",
                                   " Free Subtopics ", nullptr};
const uint16_t areas_codes[] = {158, 194, 62, 60, 25, 149, 153, 259};

const char* const post_items[] = {" Reply (R) ", " Edit Text (F3) ", " Edit Hdr (F7) ", " New Msg (W) ",
                                  " Net Reply To Echo Msg (^R) ", nullptr};
const uint16_t post_codes[] = {82, 189, 193, 87, 18};

const char* const misc_items[] = {
    " Quit/Cont (ESC) ", " Toggle Wrap (^W) ", " Toggle Origin (^O) ", " Edit Default Origin (aO) ",
    " Toggle Kludge Lines (^T) ", " Save LMRs (aS) ", " Load LMRs (^A) ", " Kill Junk (^K) ",
    " Toggle Current Name (aT) ", " Toggle Delete View (aD) ", " Change Address (aC) ", " NodeList Review (aN) ",
    " Rewrite unencrypted (aV) ", " Exit NOW (aX) ", " Custom menu (\\) ", " Breakdown Echo ",
    " Edit nodelist entry ", " Send complaint to author ", " Change codepage ", " Node Info. (^N) ", nullptr};
const uint16_t misc_codes[] = {27, 23, 15, 152, 20, 159, 1, 11, 148, 160, 174, 177, 175, 173, 92, 258, 257, 256, 260, 14};

const char* const pos_items[] = {"Pos 0", "Pos 1", "Pos 2", "Pos 3", "Pos 4", "Pos 5", "Pos 6", "Pos 7", "Pos 8", "Pos 9",
                                 nullptr};
const uint16_t save_codes[] = {129, 248, 249, 250, 251, 252, 253, 254, 255, 128};
const uint16_t restore_codes[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

const Menu menus[] = {
    {" Msgs ", msgs_items, msgs_codes},      {" Areas ", areas_items, areas_codes},
    {" Post ", post_items, post_codes},      {" mIsc ", misc_items, misc_codes},
    {" SavePos ", pos_items, save_codes},    {" RstrPos ", pos_items, restore_codes},
    {nullptr, nullptr, nullptr},
};

[[noreturn]] void refund()
{
    ui_stop();
    const char text[] = "\r\n$0.00 <=-Here's your refund.  Don't use it anymore.\r\n";
    console_write(text, sizeof text - 1);
    std::exit(255);
}

}  // namespace

int reader_menu()
{
    const int code = menubar_run(" You rang? ", menus);
    switch (code) {
    case 256:
        refund();
    case 260:
        select_codepage();
        return 0;
    case 259:
        subtopic_free();
        return 0;
    case 257:
        node_editor();
        return 0;
    case 258:
        reader_hooks.breakdown();
        return 0;
    default:
        return code;
    }
}
