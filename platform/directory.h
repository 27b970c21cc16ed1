#pragma once
// The current working directory of the process, making directories and listing them.
#include <string>
#include <vector>

// The current directory; empty when it cannot be read.
std::string directory_current();
// Makes path the current directory; false when it cannot.
bool directory_change(const std::string& path);
// Makes a directory (one level; the parent must exist). 0 or an errno value: EEXIST when
// the name is taken, by a directory or anything else.
int directory_create(const std::string& path);
// The names of the entries of a directory (without "." and ".."), in no set order; empty
// when it cannot be read.
std::vector<std::string> directory_list(const std::string& path);
// Writes the directory's entries through to the disk, so that renames in it survive a
// power cut: 0 or an errno value.
int directory_sync(const std::string& path);
