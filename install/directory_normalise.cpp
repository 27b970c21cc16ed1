#include "install/field_text.h"
#include "install/install_texts.h"

std::string directory_normalise(const std::string& field)
{
    std::string dir(field_trim(field));
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    if (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    return dir;
}
