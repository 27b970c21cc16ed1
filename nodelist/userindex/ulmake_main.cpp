#include "nodelist/userindex/ulmake_main.h"

#include "nodelist/userindex/user_index.h"
#include "platform/clock.h"
#include "platform/console_write.h"
#include "platform/file_info.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

void say(const char* text)
{
    console_write(text, std::strlen(text));
}

// The progress counts, sent to the console at most every 100 ms: on a fast machine
// a count every 500 lines is far more than a terminal can show. Other programs get the
// processor at the same pace: a yield every 500 lines would cost a long run more than
// its lines do, and give nobody anything the scheduler does not give them anyway.
class Progress {
public:
    void operator()(uint32_t lines)
    {
        char text[16];
        const int n = std::snprintf(text, sizeof text, "\r%-5u", lines);
        pending_.append(text, static_cast<size_t>(n));
        if (clock_now_ms() - last_ >= 100) {
            flush();
            clock_sleep_ms(0);
        }
    }
    void flush()
    {
        console_write(pending_.data(), pending_.size());
        pending_.clear();
        last_ = clock_now_ms();
    }

private:
    std::string pending_;
    uint64_t last_ = clock_now_ms();
};

}  // namespace

int ulmake_main(const std::string& dir)
{
    say(ulmake_usage);

    const std::string list_name = dir + user_list_name;
    const std::string index_name = dir + user_index_name;
    const FileInfo info = file_info(list_name);
    if (!info.exists) {
        say("\nCan't find FIDOUSER.LST\n");
        return 1;
    }
    File list;
    if (info.is_dir || list.open(list_name, FileAccess::read, FileShare::deny_none) != 0) {
        say("\nCan't open FIDOUSER.LST\n");
        return 2;
    }
    const UserIndexHeader status{static_cast<uint32_t>(info.size), static_cast<uint32_t>(info.mtime)};

    File index;
    const bool existed = index.open(index_name, FileAccess::read_write, FileShare::deny_write) == 0;
    if (!existed && index.open(index_name, FileAccess::read_write, FileShare::deny_write, file_create) != 0) {
        say("\nCan't create FIDOUSER.IDX\n");
        return 3;
    }
    UserIndexHeader old;
    if (existed && userindex_read_header(index, old) && old.list_size == status.list_size &&
        old.list_mtime == status.list_mtime) {
        say("\nNo need to reindex.\n");
        return 0;
    }

    say("\nIndexing FIDOUSER.LST...\n");
    if (!index.truncate(0)) {
        say("\nCan't write FIDOUSER.IDX\n");
        return 3;
    }
    Progress progress;
    const UserIndexBuildResult built = userindex_build(list, index, status, std::ref(progress));
    progress.flush();
    switch (built) {
    case userindex_built:
        say("\nComplete.\n");
        return 0;
    case userindex_read_error:
        say("\nCan't read FIDOUSER.LST\n");
        return 2;
    case userindex_write_error:
        break;
    }
    say("\nCan't write FIDOUSER.IDX\n");
    return 3;
}
