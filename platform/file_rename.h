#pragma once
#include <string>

// Renames from to to (names resolved with path_resolve), replacing an existing to.
// 0 or an errno value.
int file_rename(const std::string& from, const std::string& to);

// Renames from to to (both resolved with path_resolve, unless exact: then as given) without
// ever replacing an existing file: 0, EEXIST when to exists, or another errno value.
int file_rename_new(const std::string& from, const std::string& to, bool exact = false);

// Creates name as a new empty file; 0, EEXIST when it exists already, or another errno
// value. The busy flags of the outbound are taken this way.
int file_create_new(const std::string& name);
