#pragma once
// The checks of the installer's fields. Each check takes the field's text, may rewrite it
// (normalised) and returns its refusal message, or null to accept; the validators run the
// check on a form buffer, write the text back in the buffer's width and show the message
// in an error box.
#include <string>
#include <string_view>

struct AddressCheck {
    const char* message = nullptr;  // null: accepted
    bool zero_node = false;         // accepted, with the warning about node 0
};

// A directory: empty, or an absolute path; '\' becomes '/', a final '/' is added.
const char* directory_check(std::string_view field, std::string& out);
// An area number from 1 to 512.
const char* area_number_check(std::string_view field);
// Not blank after trimming blanks and tabs on both sides.
const char* filled_check(std::string_view field);
// Not blank, and no comma (MSGAREAS.BB2 separates its fields with commas).
const char* name_check(std::string_view field);
// zone:net/node.point@domain; the domain's first character lower-cased, everything from
// the first '.' in the domain on blanked.
AddressCheck address_check(std::string_view field, std::string& out);

inline constexpr const char* zero_node_warning = " Zero-node addresses are frowned on in echomail ";

int check_directory(char* buffer);
int check_1_512(char* buffer);
int check_filled(char* buffer);
int check_name(char* buffer);
// Accepts a zero-node address after its warning, shown until a key is pressed.
int check_address(char* buffer);
