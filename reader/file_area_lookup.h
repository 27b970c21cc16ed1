#pragma once
// The file-area list named by FLSEARCH: the directory of the current area's associated
// files. Lines starting with CR, LF or ";" are comments; others hold a directory, a word
// not used here, and the area name with its blanks written as "_".
#include <string>

// The directory found last, always ending in a backslash (at most 78 characters).
extern std::string& assoc_dir;

// Looks the current area up; true when found (assoc_dir is then set). A list that is not
// configured or cannot be opened is reported in an error box.
bool file_area_lookup();
