#include "writer/editor_state.h"

#include "core/text_clean.h"
#include "platform/file.h"
#include "ui/message_box.h"
#include "ui/read_line.h"
#include "writer/internal_editor.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// After a piece of a line that filled the read, a line end right behind it belongs to
// that line: it must not come back as an empty line of its own.
void take_line_end(File& file)
{
    const int64_t at = file.tell();
    char next[2];
    const int64_t got = file.read(next, 2);
    int64_t used = 0;
    if (got >= 1 && next[0] == '\n')
        used = 1;
    else if (got >= 1 && next[0] == '\r')
        used = got == 2 && next[1] == '\n' ? 2 : 1;
    file.seek(at + used, SEEK_SET);
}

} // namespace

bool editor_read_file(int line, bool insert)
{
    Editor& e = editor();
    const std::string& name = editor_file_name;
    // The file is opened before anything in the buffer changes.
    File file;
    if (file.open(name, FileAccess::read, FileShare::deny_none) != 0) {
        if (is_msgtmp(name)) {
            if (!insert) {
                std::memset(e.cells, ' ', e.total());
                e.hwm = 0;
                draw_window();
            }
            return true;
        }
        error_box(" Couldn't open file. ");
        status_wait_any();
        return false;
    }
    int cur = line;
    bool placing = false;
    if (!insert) {
        std::memset(e.cells, ' ', e.total());
        e.hwm = 0;
        e.top = e.row = e.col = 0;
        e.block_first = e.block_last = 0;
        cur = 0;
    } else if (static_cast<size_t>(cur) * e.w >= e.hwm) {
        e.hwm = static_cast<size_t>(cur) * e.w;
        placing = true;
    }
    status_box(" Loading ");
    std::vector<char> buffer(static_cast<size_t>(e.w) + 1);
    bool room = true;
    for (;;) {
        if (cur >= e.n - 1 || (insert && hwm_line() >= e.n - 1)) {
            // Stop only when more of the file is waiting.
            const int64_t at = file.tell();
            char probe;
            room = file.read(&probe, 1) <= 0;
            file.seek(at, SEEK_SET);
            break;
        }
        if (!read_line(e.w, file, buffer.data()))
            break;
        if (buffer[0] == 26)
            break;
        std::string text(buffer.data());
        const bool whole = !text.empty() && text.back() == '\n';
        strip_line_end(text);
        if (!whole && static_cast<int>(text.size()) == e.w - 1)
            take_line_end(file);
        if (insert && !placing)
            insert_blank_line(cur);
        std::memcpy(e.line(cur), text.data(), text.size());
        hwm_at_least(static_cast<size_t>(cur) * e.w + text.size());
        ++cur;
    }
    if (!room) {
        status_box(" Not enough room for whole file... ");
        status_wait_any();
    }
    file.close();
    recompute_hwm();
    status_close();
    draw_window();
    return true;
}
