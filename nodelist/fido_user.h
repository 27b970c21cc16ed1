#pragma once
// The user-list lookup of the header editor: a typed name is looked up in FIDOUSER.LST
// through FIDOUSER.IDX, both in the NODELIST directory.
#include "core/config.h"
#include "platform/file.h"

#include <string>
#include <string_view>

// Longest name taken from the caller.
inline constexpr size_t fido_user_name_max = 80;
// Longest domain handed back.
inline constexpr size_t fido_user_domain_max = 36;

// Looks the name up. On success (0) fills zone, net, node, point and domain from the
// address at the end of the list line, leaving the parts the address lacks as they were;
// -1 when the name is not found or a file is unusable.
int FidoUserLookup(const std::string& name, NodeAddress& found);

// The search key of a typed name: "John Smith" gives "smith, john", a name without a
// blank is used whole; lower case. Empty when the name is blank.
std::string fido_user_key(std::string_view name);

// Opens FIDOUSER.LST and FIDOUSER.IDX in dir and rebuilds the index when it is missing or
// does not match the list's size and time. False when a file is unusable.
bool fido_user_files_open(const std::string& dir, File& list, File& index);

// Finds the first line of the key's letter run that starts with the key (without regard
// to case). The line comes back as written in the list, without its end.
bool fido_user_search(File& list, File& index, const std::string& key, std::string& line);

// Fills found from the address that ends a list line (its last blank-separated token):
// the zone only when the token has one (before a ':'), the net always, the node after a
// '/', the point after a '.' that comes before any '@', and up to 36 characters of domain
// after an '@'. Parts the token lacks are left as they were.
void fido_user_address(std::string_view line, NodeAddress& found);
