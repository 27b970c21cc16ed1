#include "platform/screen.h"
#include "platform/teletype.h"

void teletype_write(const char* text, size_t length)
{
    static Teletype teletype;
    ScreenLock lock;
    teletype.write(text, length);
}
