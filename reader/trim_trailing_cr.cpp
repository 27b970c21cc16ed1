/*
 * Drops trailing CRs but keeps the first character, so "\r\r" becomes "\r".
 */
#include "reader/message_display.h"

void trim_trailing_cr(std::string& text)
{
    while (text.size() > 1 && text.back() == '\r')
        text.pop_back();
}
