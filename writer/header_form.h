#pragma once
// The state the header editor's form, its field callbacks and its attribute screen share
// while the editor is open.
#include "base/msg_header.h"

struct FormField;
struct Window;

struct HeaderForm {
    Window* window = nullptr;  // the editor's window while it is open
    int mode = 0;
    char from[36] = {}, to[36] = {}, subject[60] = {}, date[20] = {}, times_read[11] = {};
    char dest_zone[6] = {}, dest_net[6] = {}, dest_node[6] = {}, dest_point[6] = {};
    char orig_zone[6] = {}, orig_net[6] = {}, orig_node[6] = {}, orig_point[6] = {};
    char cost[12] = {}, domain[37] = {};
    FormField* cost_field = nullptr;
    // Mode 0: the header as it was read, so that only what the user changed is written.
    MsgHeader stored;
};

extern HeaderForm header_form;

// True in an area of the netmail kinds (Net or Alternate), and of the echomail kinds.
bool header_netmail_area();
bool header_echomail_area();

// Step 3 of opening: fills the buffers from current_header and the domain, draws the
// window's texts and adds the fields.
void header_fill_buffers();
void header_draw_texts();
void header_add_fields();

// The F-key commands of the form.
void header_node_lookup();
// The attribute screen over current_header; returns its exit key. The boxes are applied to
// current_header for the keys the mode applies them with.
int attribute_screen(int mode);
// Whether the user may change the board's own bookkeeping bits (Packed to Reserved).
bool is_maintainer();

// Field callbacks: the nodelist checks of the two node fields and the user-list lookup of
// the To field.
int check_dest_node(char* buffer);
int check_orig_node(char* buffer);
void to_user_lookup(char* buffer);
// The number fields: a value that does not fit its 16-bit field is refused.
int check_number_field(int field, char* buffer);

// Accepting (F10): the warnings and the copy back. Returns the header as edited.
MsgHeader header_edited();
void header_warnings(const MsgHeader& edited);
// Writes the changes of edited against base into the record of current_msg, leaving every
// other field as the base file holds it now. 0 or -1 (reported).
int header_write_changes(const MsgHeader& base, const MsgHeader& edited);
