#include "platform/console_write.h"
#include "platform/critical_section.h"
#include "platform/file.h"
#include "platform/thread_start.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"
#include "ui/read_line.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <string>

namespace {

void console_text(const std::string& text)
{
    console_write_lines(text.data(), text.size());
}

// Skips the '<' and pads with blanks, so "<FORM" gives "FORM" and four blanks, the form
// help_set_topic compares.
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
