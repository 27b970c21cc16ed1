/*
 * Saves the characters of the screen, without their attributes, as text lines ending in CR LF. The
 * file is opened first, so a failure there gives only the bell and no notice. The text is
 * collected in memory under the screen lock and written after the lock is released, which keeps
 * file access out of the locked section.
 */
#include "platform/bell_ring.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/screen.h"
#include "ui/services.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <string>

namespace {

void notice(int width, const char* text)
{
    // Without a window the notice and its one-second pause are both skipped.
    if (!win_open(0, 0, 3, width))
        return;
    win_set_frame(5);
    win_show();
    win_puts(text);
    screen_present();
    clock_sleep_ms(1000);
    win_close();
}

} // namespace

void screen_snapshot(const char* file_name)
{
    const std::string name = file_name && *file_name ? file_name : "PENMSCRN.DMP";
    File file;
    if (file.open(name, FileAccess::read_write, FileShare::deny_write, file_create) != 0) {
        bell_ring();
        return;
    }
    // This box is closed again before the cells are read, otherwise it would be part of the
    // snapshot.
    notice(26, " Saving screen snapshot ");
    std::string text;
    {
        ScreenLock lock;
        for (int r = 0; r < ui_state.rows; ++r) {
            std::string row;
            for (int c = 0; c < ui_state.cols; ++c)
                row += static_cast<char>(screen_get(c, r).ch);
            // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row goes
            // and an empty line remains.
            row.erase(row.find_last_not_of(' ') + 1);
            text += row;
            text += "\r\n";
        }
    }
    // Writing starts at the end of the file, and a short write counts as a failure.
    const bool written =
        file.seek(0, SEEK_END) >= 0 && file.write(text.data(), text.size()) == static_cast<int64_t>(text.size());
    file.close();
    if (written)
        notice(12, " Complete ");
    else
        bell_ring();
}
