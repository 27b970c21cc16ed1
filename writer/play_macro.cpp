/*
 * Finds the first line of the macro file whose leading number equals the key, expands its text and
 * queues the result as keystrokes for the editor.
 */
#include "writer/internal_editor.h"

#include "core/find_on_path.h"
#include "core/text_clean.h"
#include "platform/file.h"
#include "ui/message_box.h"
#include "ui/read_line.h"
#include "writer/editor_state.h"

#include <string>
#include <vector>

int play_macro(int key)
{
    const std::string name = find_on_path("PENMMACR.DEF");
    File file;
    if (name.empty() || file.open(name, FileAccess::read, FileShare::deny_none) != 0) {
        error_box(" Unable to open PENMMACR.DEF ");
        status_wait_any();
        return -1;
    }
    char buffer[256];
    while (read_line(sizeof buffer, file, buffer)) {
        std::string line = buffer;
        if (text_atoi(line) != key)
            continue;
        strip_line_end(line);
        strip_leading_blanks(line);
        // A '|' stands for Enter, so "315 Hi|" queues H, i and CR. This comes before expansion, so
        // a '|' inside an expanded value stays as it is.
        for (char& c : line)
            if (c == '|')
                c = '\r';
        const size_t blank = line.find(' ');
        const std::string text = blank == std::string::npos ? line : line.substr(blank + 1);
        std::vector<bool> from_value;
        const std::string expanded = expand_macro_marked(text, &from_value);
        auto& keys = key_stuff();
        // Keys still waiting from an earlier macro are dropped.
        keys.clear();
        for (size_t i = 0; i < expanded.size() && keys.size() < key_stuff_max; ++i) {
            // Through unsigned char, so bytes from 0x80 up do not become negative key codes.
            const int byte = static_cast<unsigned char>(expanded[i]);
            // Characters that came from a filled-in value carry a mark, setting them apart from
            // those typed in the macro itself.
            keys.push_back(from_value[i] ? (stuffed_literal | byte) : byte);
        }
        return 1;
    }
    return 0;
}
