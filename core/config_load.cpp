#include "core/config_load.h"

#include "core/console_printf.h"
#include "core/find_on_path.h"
#include "core/text_clean.h"
#include "core/text_line_reader.h"
#include "platform/directory.h"
#include "platform/file.h"
#include "platform/file_info.h"
#include "ui/message_box.h"

#include <cstdlib>

namespace {

// Lines are read 255 characters at a time; a longer one goes on as a line of its own.
constexpr size_t line_limit = 255;

[[noreturn]] void fail(const char* box)
{
    error_box(box);
    status_wait_any();
    std::exit(3);
}

// Splits a line at its first blank into keyword and value.
void split_line(const std::string& line, std::string& keyword, std::string& value)
{
    const size_t blank = line.find(' ');
    keyword = line.substr(0, blank);
    value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    strip_line_end(keyword);
}

bool is_setting(const std::string& line)
{
    return !line.empty() && line[0] != ';';
}

}  // namespace

void config_load(const std::string& file_name, const std::string& app_name)
{
    std::string name = file_name;
    if (name.find_first_of("\\:/") == std::string::npos)
        name = find_on_path(name);

    File file;
    if (name.empty() || file_info(name).is_dir || file.open(name, FileAccess::read, FileShare::deny_none) != 0) {
        // The box alone names neither the file nor where it was looked for; this line
        // stays on the terminal after the program has ended.
        if (name.empty())
            console_printf("\r\nCan't open ctl file %s: not in the current directory (%s), on PATH or on KPATH\r\n",
                           file_name.c_str(), directory_current().c_str());
        else
            console_printf("\r\nCan't open ctl file %s\r\n", name.c_str());
        fail(" Can't open ctl file ");
    }
    console_printf("\r\nParsing config file...");
    config_source.file = name[0] == '/' ? name : directory_current() + "/" + name;
    config_source.application = app_name;

    TextLineReader reader(file);
    std::string line, keyword, value;
    bool have_line = reader.next(line, line_limit);
    if (!have_line)
        fail(" APPLICATION statement not matched or empty file ");
    if (!app_name.empty()) {
        // Every line up to the APPLICATION line of the block is skipped; reading starts
        // with the line after it.
        for (;;) {
            if (is_setting(line)) {
                split_line(line, keyword, value);
                clean_value(value, 98);
                if (text_equal_any_case(keyword, "APPLICATION") && text_equal_any_case(value, app_name))
                    break;
            }
            if (!reader.next(line, line_limit))
                fail(" APPLICATION statement not matched or empty file ");
        }
        have_line = reader.next(line, line_limit);
    }
    for (; have_line; have_line = reader.next(line, line_limit)) {
        if (!is_setting(line))
            continue;
        split_line(line, keyword, value);
        if (!config_apply(keyword, value))
            break;
    }
    file.close();
    config_post_process();
}
