#pragma once
#include <string>

// The name under which a file is opened: a "\" means "/"; an existing file whose name
// differs only in letter case (boards copied from other systems) is found too, an exact
// match always winning. A missing file keeps the name given, so it is created as named.
std::string path_resolve(const std::string& name);
