/*
 * Keeps the temporary files of concurrent sessions apart by locks on single bytes of one shared
 * file. temp_files_claim stores the directory prefix that the name functions put before each name,
 * and the open lock file holds the claim until temp_files_release closes it.
 */
#include "core/temp_files.h"

#include "platform/directory.h"
#include "platform/file.h"
#include "platform/file_info.h"

#include <cstdio>

namespace {

constexpr const char* lock_name = "PENMTMP.LCK";
constexpr int max_sessions = 99;

struct TempFiles {
    File lock;
    std::string directory;
};

// Set at start-up, before the threads that write messages run; never destroyed, as the
// globals are not.
TempFiles& temp_files()
{
    static TempFiles& t = *new TempFiles;
    return t;
}

}  // namespace

const std::string& temp_directory()
{
    return temp_files().directory;
}

std::string temp_text_name()
{
    return temp_directory() + "MSGTMP";
}

std::string temp_info_name()
{
    return temp_directory() + "MSGTMP.INF";
}

std::string temp_backup_name()
{
    return temp_directory() + "MSGTMP.BAK";
}

bool is_temp_text_name(const std::string& name)
{
    return name == temp_text_name();
}

int temp_files_claim()
{
    // A repeated claim starts over from the plain names, giving up the old place first.
    temp_files_release();
    TempFiles& t = temp_files();
    if (t.lock.open(lock_name, FileAccess::read_write, FileShare::deny_none, file_create) != 0)
        return 1;
    for (int n = 1; n <= max_sessions; ++n) {
        // Byte n stands for session n; a refused lock moves on to the next place.
        if (t.lock.lock(n, 1) != 0)
            continue;
        if (n == 1)
            return 1;
        char name[16];
        std::snprintf(name, sizeof name, "PENMTMP.%d", n);
        const FileInfo info = file_info(name);
        // A directory left by an earlier session n is reused; a plain file of that name rules the
        // place out, as does a failed creation.
        if (info.is_dir || (!info.exists && directory_create(name) == 0)) {
            t.directory = std::string(name) + "/";
            return n;
        }
        // Taken by something that is not our directory: the next place.
        t.lock.unlock(n, 1);
    }
    t.lock.close();
    return 1;
}

void temp_files_release()
{
    TempFiles& t = temp_files();
    t.lock.close();
    t.directory.clear();
}
