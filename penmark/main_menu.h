#pragma once
// The main menu: the top level of the user interface, run by the user-interface thread
// until the user quits, and the walks over all areas it starts.
#include <cstdint>

struct Window;

// The line selected last; the menu opens on it. Out of range (below 1 or past the last
// line) it becomes 1.
extern int16_t menu_choice;

// Runs until the user quits; no_lmr_save then tells the exit whether to save the pointers.
void main_menu();

// The backdrop with the banner and the menu window with its 18 lines, msg_count counted
// afresh. Returns the window (null when it could not be opened).
Window* main_menu_open();
// The backdrop and banner alone, and the row of the menu window's top for this screen.
void main_menu_backdrop();
int main_menu_top();

// A newly chosen area: current_msg after its last-read pointer (1 for an area without
// one, or with nothing new, whose pointer is then set to the count), the header read.
void main_menu_enter_area();

// The walks over all areas: new messages (G), personal messages (P), all messages (-).
enum class WalkKind { new_msgs, personal, all };
void global_walk(WalkKind kind);

// The next message from start on in the current area addressed to the user that is
// neither deleted nor marked Read; 0 when there is none.
uint16_t personal_search(uint16_t start);

// The " Select External Function " menu (#).
void external_programs();

// The " Miscellaneous " menu (O), until ESC or a change of the screen size, after which
// the main menu is built again for the new size.
void misc_menu();
