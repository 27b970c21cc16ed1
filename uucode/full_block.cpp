#include "uucode/usage_box.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

std::string full_block()
{
    // The locale is only looked at: the program's own is left as it was.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = current ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, ""))
        utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8 ? "\xE2\x96\x88" : "\xDB";
}
