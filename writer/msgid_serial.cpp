#include "writer/compose.h"

#include "base/base_retry.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/file.h"

namespace {

// The last second seen and the count within it, as the board's own programs keep them.
uint32_t last_time = 0;
uint16_t count = 0;
// The last serial this process gave, for when the state file cannot be had.
uint32_t last_given = 0;

uint32_t serial_of_time()
{
    const uint32_t now = static_cast<uint32_t>(clock_wall_seconds()) << 4;
    if (now == last_time) {
        if (count == 0) {
            count = 9;
        } else {
            count = static_cast<uint16_t>((count + 1) & 0x0F);
            if (count == 0)
                count = 2;
        }
    } else {
        count = 0;
        last_time = now;
    }
    return (last_time << 4) | count;
}

uint32_t read_le32(const unsigned char* b)
{
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

uint32_t msgid_serial()
{
    uint32_t serial = serial_of_time();
    // A serial is never given twice: not after a restart within the same second, a clock
    // set back, or by another process on this board.
    File f;
    const bool have_file =
        f.open(msg_path + msgid_state_name, FileAccess::read_write, FileShare::deny_none, file_create) == 0 &&
        base_retry(lock_retry_rule, [&] { return f.lock(0, 4) == 0; });
    uint32_t last = last_given;
    if (have_file) {
        unsigned char b[4] = {};
        if (f.seek(0, SEEK_SET) == 0 && f.read(b, 4) == 4)
            last = std::max(last, read_le32(b));
    }
    if (serial <= last && last != 0)
        serial = last + 1;
    last_given = serial;
    if (have_file) {
        const unsigned char b[4] = {static_cast<unsigned char>(serial), static_cast<unsigned char>(serial >> 8),
                                    static_cast<unsigned char>(serial >> 16), static_cast<unsigned char>(serial >> 24)};
        if (f.seek(0, SEEK_SET) == 0)
            f.write(b, 4);
        f.unlock(0, 4);
    }
    return serial;
}
