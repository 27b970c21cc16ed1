#include "ui/help.h"

#include "platform/bell_ring.h"
#include "platform/clock.h"
#include "platform/console_write.h"
#include "platform/critical_section.h"
#include "platform/file.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/thread_start.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/read_line.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <string>

HelpState& help_state()
{
    // Never destroyed: the loader thread may still be at work while the process ends.
    static HelpState& state = *new HelpState();
    return state;
}

namespace {

void console_text(const std::string& text)
{
    console_write_lines(text.data(), text.size());
}

void set_key(HelpTopic& topic, const char* line)
{
    size_t i = 0;
    for (; i < 8 && line[1 + i] && line[1 + i] != '\n'; ++i)
        topic.key[i] = line[1 + i];
    for (; i < 8; ++i)
        topic.key[i] = ' ';
    topic.key[8] = '\0';
}

// The loader's first steps: the name checked and kept, F1 made the help key, the file
// opened. What goes wrong is said on the console here. False when there is nothing to index.
bool open_help_file(const std::string& path, File& file)
{
    HelpState& h = help_state();
    {
        CriticalGuard guard;
        h.topic_available = false;
        if (path.empty()) {
            console_text("\nHelp file not found.\n");
            h.loaded = false;
            ui_state.help_key = 0;
            return false;
        }
        if (path == h.file_name)
            return false;
        h.file_name = path;
        h.loading = true;
    }
    ui_state.help_callback = help_show;
    ui_state.help_key = key_f1;
    h.loaded = false;
    h.topic_count = 0;
    if (file.open(path, FileAccess::read, FileShare::deny_none) != 0) {
        CriticalGuard guard;
        console_text("\nCan't open helpfile \"" + path + "\"\n");
        ui_state.help_key = 0;
        h.loading = false;
        return false;
    }
    return true;
}

void index_topics(File& file)
{
    HelpState& h = help_state();
    char line[help_line_size];
    bool have = read_line(help_line_size, file, line) != nullptr;
    int count = 0;
    while (have && count < static_cast<int>(h.topics.size())) {
        if (std::strncmp(line, "<end>", 5) == 0)
            break;
        // A line before the first topic line is not part of any topic: it is passed over,
        // so that a file of the wrong kind ends the index at its end.
        if (line[0] != '<') {
            have = read_line(help_line_size, file, line) != nullptr;
            continue;
        }
        HelpTopic& topic = h.topics[count];
        set_key(topic, line);
        topic.height = 3;
        topic.width = 18;
        topic.offset = file.tell();
        while ((have = read_line(help_line_size, file, line) != nullptr) && line[0] != '<') {
            ++topic.height;
            const int length = static_cast<int>(std::strlen(line));
            if (topic.width <= length + 2)
                topic.width = static_cast<uint16_t>(length + 2);
        }
        ++count;
    }
    h.topic_count = count;
    h.loaded = true;
    h.loading = false;
}

} // namespace

void help_loader_thread(std::string path, const std::function<void()>& reported)
{
    File file;
    const bool opened = open_help_file(path, file);
    if (reported)
        reported();
    if (opened)
        index_topics(file);
}

void help_loader_start(const std::string& path)
{
    auto reported = std::make_shared<std::promise<void>>();
    std::future<void> ready = reported->get_future();
    thread_start([path, reported] { help_loader_thread(path, [&reported] { reported->set_value(); }); },
                 ThreadPriority::normal)
        .detach();
    ready.wait();
}

bool help_wait_for_loader()
{
    HelpState& h = help_state();
    // Only a loader still at work is worth waiting for, and only the first time.
    if (!h.loaded && h.waits == 0 && h.loading) {
        status_box_titled(" Waiting ", " For Help to finish loading ");
        while (!h.loaded && h.waits < 10) {
            clock_sleep_ms(500);
            ++h.waits;
        }
        status_close();
    }
    return h.loaded;
}

void help_select_topic(int x, int y, const char* help_key)
{
    HelpState& h = help_state();
    char want[9];
    size_t i = 0;
    for (; i < 8 && help_key[i]; ++i)
        want[i] = help_key[i];
    for (; i < 8; ++i)
        want[i] = ' ';
    want[8] = '\0';
    h.pending[0] = '\0';
    h.topic_available = false;
    for (int t = 0; t < h.topic_count; ++t) {
        if (std::memcmp(h.topics[t].key, want, 8) == 0) {
            h.topic_available = true;
            h.selected = t;
            break;
        }
    }
    h.x = x;
    h.y = y;
}

void help_set_topic(int x, int y, const char* help_key)
{
    HelpState& h = help_state();
    if (!help_key || !*help_key) {
        h.topic_available = false;
        h.pending[0] = '\0';
        return;
    }
    if (!help_wait_for_loader()) {
        h.topic_available = false;
        std::strncpy(h.pending, help_key, 8);
        h.pending[8] = '\0';
        h.x = x;
        h.y = y;
        bool known;
        {
            CriticalGuard guard;
            known = !h.file_name.empty();
        }
        if (known)
            bell_ring();
        return;
    }
    help_select_topic(x, y, help_key);
}

void help_show()
{
    HelpState& h = help_state();
    if (!help_wait_for_loader()) {
        error_box(" Help not loaded (yet) ");
        status_wait_any();
        return;
    }
    if (!h.topic_available && h.pending[0])
        help_select_topic(h.x, h.y, h.pending);
    if (!h.topic_available) {
        status_box_titled(" Sorry ", " No help available here ");
        status_wait_any();
        return;
    }
    File file;
    if (file.open(h.file_name, FileAccess::read, FileShare::deny_none) != 0) {
        error_box(" Can't open help file ");
        status_wait_any();
        return;
    }
    // The cursor is kept out of sight while help is up (a terminal cursor cannot be put
    // off the screen, so it is hidden) and comes back where it was.
    int cursor_col = 0, cursor_row = 0;
    screen_get_cursor(cursor_col, cursor_row);
    const bool cursor_visible = screen_cursor_visible();
    cursor_hide();

    const HelpTopic& topic = h.topics[h.selected];
    Window* w = win_open(h.x, h.y, topic.height, topic.width);
    if (w) {
        win_set_title(" DON'T PANIC! ");
        win_set_colors(slot_all, 7, 0, 0);
        win_set_frame(5);
        win_show();
        file.seek(topic.offset, SEEK_SET);
        int lines_left = topic.height - 3;
        char line[help_line_size];
        for (;;) {
            win_goto(0, 0);
            const int page = std::min(lines_left, ui_state.rows - 3);
            for (int i = 0; i < page; ++i) {
                if (!read_line(help_line_size, file, line)) {
                    lines_left = 0;
                    break;
                }
                line[std::strcspn(line, "\n")] = '\0';
                win_puts(line);
                win_putc('\n');
                --lines_left;
            }
            if (lines_left <= 0) {
                win_puts(" << Continue >>");
                // The key that closes help goes on to the screen beneath, except ESC:
                // that one only closes help (it would leave the screen, or the program).
                mouse_wait(1, w);
                if (input_key_peek() == key_esc)
                    input_key_take();
                break;
            }
            win_puts(" << More >>");
            if (mouse_wait(0, w) == key_esc)
                break;
            win_clear();
        }
        win_close();
    }
    screen_set_cursor(cursor_col, cursor_row);
    if (cursor_visible)
        cursor_show();
}
