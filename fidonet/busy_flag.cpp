/*
 * Creates flag files that name their owning process, and removes those whose owner has ended.
 * busy_flag_take writes process id, host and start time to a temporary file and renames it into
 * place; busy_flag_owner parses the same words back, so the two formats must change together.
 * busy_flags_sweep applies that test to the .bsy files in the directories that
 * outbound_directories finds. Doubtful cases count as running, which keeps the flag.
 */
#include "fidonet/export.h"

#include "platform/directory.h"
#include "platform/file_info.h"
#include "platform/file_remove.h"
#include "platform/file_rename.h"
#include "platform/process_identity.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <strings.h>

namespace {

std::string directory_of(const std::string& path)
{
    // A file directly under the root, such as "/x", gives an empty text, which still works because
    // temporary_flag adds the slash.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The temporary file a flag is written into before it is renamed into place, so that no
// flag is ever seen without the words that name its owner.
std::string temporary_flag(const std::string& dir)
{
    return dir + "/penmark-" + std::to_string(process_identity().pid) + ".tmp";
}

bool ends_with_any_case(const std::string& name, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

bool is_temporary_flag(const std::string& name)
{
    if (name.compare(0, 8, "penmark-") != 0 || !ends_with_any_case(name, ".tmp"))
        return false;
    for (size_t i = 8; i + 4 < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    // Prefix and suffix alone make 12 characters, so "penmark-.tmp" is refused for lack of a
    // process id, while "penmark-417.tmp" passes.
    return name.size() > 12;
}

}  // namespace

int busy_flag_take(const std::string& flag)
{
    const ProcessIdentity& me = process_identity();
    const std::string words =
        std::to_string(me.pid) + " penmark " + me.host + " " + std::to_string(me.start) + "\n";
    // The temporary file lies in the flag's own directory, so the rename stays within one file
    // system.
    const std::string temp = temporary_flag(directory_of(flag));
    {
        File f;
        if (int err = f.open(temp, FileAccess::write, FileShare::deny_none, file_create | file_truncate | file_exact))
            return err;
        // A short write counts as a failure: a flag with cut-off words could not be traced to its
        // owner.
        if (f.write(words.data(), words.size()) != static_cast<int64_t>(words.size())) {
            f.close();
            file_remove(temp);
            return EIO;
        }
    }
    // EEXIST becomes EBUSY, so that the caller can tell a flag already held from a real failure.
    if (int err = file_rename_new(temp, flag, true)) {
        file_remove(temp);
        return err == EEXIST ? EBUSY : err;
    }
    return 0;
}

FlagOwner busy_flag_owner(const std::string& flag)
{
    File f;
    const int err = f.open(flag, FileAccess::read, FileShare::deny_none, file_exact);
    if (err == ENOENT)
        return FlagOwner::none;
    // Only a missing file means no owner; a flag that cannot be opened for another reason is taken
    // as held.
    if (err)
        return FlagOwner::running;
    // Zero-filled and read one byte short of its size, so the text is terminated for sscanf.
    char text[400] = {};
    if (f.read(text, sizeof text - 1) < 0)
        return FlagOwner::running;
    long pid = 0;
    char host[300] = {};
    unsigned long long start = 0;
    // A flag in another format fails the pattern, and a process id from another host says nothing
    // about processes here, so both count as running.
    if (std::sscanf(text, "%ld penmark %299s %llu", &pid, host, &start) != 3 || host != process_identity().host)
        return FlagOwner::running;
    // The start time goes along because the system can give an ended process's id to a new one.
    return process_running(pid, start) ? FlagOwner::running : FlagOwner::gone;
}

std::vector<std::string> outbound_directories(ExportRun& run)
{
    const std::string root = outbound_root();
    std::vector<std::string> zones{root};
    const size_t slash = root.find_last_of('/');
    // With root "/fido/out" the search covers "/fido" for names such as "out.002"; a bare "out" is
    // looked for in ".".
    const std::string parent = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : root.substr(0, slash);
    const std::string base = slash == std::string::npos ? root : root.substr(slash + 1);
    for (const std::string& name : directory_list(parent)) {
        // The directories of other zones: the outbound's name, a full stop and three hex digits.
        if (name.size() != base.size() + 4 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(name[base.size() + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(name[base.size() + 2])) ||
            !std::isxdigit(static_cast<unsigned char>(name[base.size() + 3])))
            continue;
        const std::string dir = (parent == "/" ? "" : parent) + "/" + name;
        if (file_info(dir).is_dir)
            zones.push_back(dir);
    }
    std::vector<std::string> dirs;
    for (const std::string& zone : zones) {
        dirs.push_back(zone);
        for (const std::string& name : run.index.names(zone))
            if (ends_with_any_case(name, ".pnt") && file_info(zone + "/" + name).is_dir)
                dirs.push_back(zone + "/" + name);
    }
    return dirs;
}

void busy_flags_sweep(ExportRun& run)
{
    for (const std::string& dir : outbound_directories(run)) {
        for (const std::string& name : run.index.names(dir)) {
            const std::string path = dir + "/" + name;
            if (is_temporary_flag(name)) {
                file_remove(path);
            } else if (ends_with_any_case(name, ".bsy") && busy_flag_owner(path) == FlagOwner::gone) {
                file_remove(path);
                run.notices.push_back("removed " + path + ", left by a run that ended early");
            }
        }
    }
}
