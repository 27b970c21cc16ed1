/*
 * Passes text to one shared teletype, built on first use, holding the screen lock for the length
 * of each write.
 */
#include "platform/screen.h"
#include "platform/teletype.h"

namespace {

Teletype& program_teletype()
{
    static Teletype teletype;
    return teletype;
}

}  // namespace

void teletype_write(const char* text, size_t length)
{
    ScreenLock lock;
    program_teletype().write(text, length);
}

void teletype_write_utf8(const char* text, size_t length)
{
    ScreenLock lock;
    program_teletype().write(text, length, true);
}
