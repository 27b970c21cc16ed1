#pragma once
#include <string>

// Writes the bytes as the whole new content of the file (name resolved with path_resolve):
// into a temporary file beside it, which is then renamed over the old one, so that a
// failed write leaves the old file as it was. A new file gets read and write permission
// (as the umask allows), an existing one keeps its permission bits. 0 or an errno value.
int file_replace(const std::string& name, const std::string& bytes);
