/*
 * Stores a MendJournal as one flat run of bytes and loads it again, so that a mend broken off can
 * be resumed. Writing builds the whole record in memory, saves it under a temporary name and
 * renames it into place. Reading takes the fields through a Reader in the order they were written,
 * so both sides must change together, and accepts the result only when magic, area, length and
 * trailer all fit.
 */
#include "mend/mend.h"

#include "platform/file_rename.h"

#include <cstdio>

namespace {

const char magic[8] = {'P', 'M', 'M', 'E', 'N', 'D', '1', '\n'};
const char trailer[4] = {'E', 'N', 'D', '\n'};

// Low byte first, whatever the machine's own order: 0x0201 in 2 bytes becomes 01 02.
void put(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

struct Reader {
    const std::string& in;
    size_t at = 0;
    // Once false it stays false: a get past the end returns 0 and leaves at alone, so a run of
    // fields can be read first and checked once.
    bool ok = true;
    uint64_t get(int bytes)
    {
        if (at + static_cast<size_t>(bytes) > in.size()) {
            ok = false;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= uint64_t{static_cast<unsigned char>(in[at + static_cast<size_t>(i)])} << (8 * i);
        at += static_cast<size_t>(bytes);
        return value;
    }
};

void put_stamp(std::string& out, const FileStamp& s)
{
    put(out, s.device, 8);
    put(out, s.inode, 8);
    put(out, static_cast<uint64_t>(s.size), 8);
    put(out, static_cast<uint64_t>(s.mtime_ns), 8);
}

FileStamp get_stamp(Reader& r)
{
    FileStamp s;
    s.device = r.get(8);
    s.inode = r.get(8);
    s.size = static_cast<int64_t>(r.get(8));
    s.mtime_ns = static_cast<int64_t>(r.get(8));
    return s;
}

}  // namespace

std::string mend_journal_name(const std::string& dir, uint16_t area)
{
    char name[16];
    std::snprintf(name, sizeof name, "PMMEND.%03x", area);
    return dir + name;
}

std::string mend_new_name(const std::string& base_name)
{
    return base_name + ".new";
}

int mend_journal_write(const std::string& dir, const MendJournal& j)
{
    std::string out(magic, sizeof magic);
    put(out, j.area, 2);
    put(out, j.total_areas, 2);
    put_stamp(out, j.old_kdata);
    put_stamp(out, j.old_ktext);
    put(out, static_cast<uint64_t>(j.new_kdata_size), 8);
    put(out, static_cast<uint64_t>(j.new_ktext_size), 8);
    put(out, j.old_pointers.size(), 4);
    for (uint16_t p : j.old_pointers)
        put(out, p, 2);
    // These get no count of their own: the reader expects as many as there are old pointers, so
    // both vectors must be equally long.
    for (uint16_t p : j.new_pointers)
        put(out, p, 2);
    out.append(trailer, sizeof trailer);

    const std::string name = mend_journal_name(dir, j.area);
    const std::string temp = name + ".tmp";
    File file;
    int rc = file.open(temp, FileAccess::write, FileShare::deny_read_write, file_create | file_truncate);
    if (rc != 0)
        return rc;
    if (file.write(out.data(), out.size()) != static_cast<int64_t>(out.size()))
        return EIO;
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete journal.
    if ((rc = file.sync()) != 0)
        return rc;
    file.close();
    return file_rename(temp, name);
}

bool mend_journal_read(const std::string& dir, uint16_t area, MendJournal& j)
{
    File file;
    if (file.open(mend_journal_name(dir, area), FileAccess::read, FileShare::deny_none) != 0)
        return false;
    const int64_t size = file.size();
    if (size < 0 || size > (int64_t{1} << 26))
        return false;
    std::string in(static_cast<size_t>(size), '\0');
    if (file.read(in.data(), in.size()) != size || in.compare(0, sizeof magic, magic, sizeof magic) != 0)
        return false;
    Reader r{in, sizeof magic};
    j.area = static_cast<uint16_t>(r.get(2));
    j.total_areas = static_cast<uint16_t>(r.get(2));
    j.old_kdata = get_stamp(r);
    j.old_ktext = get_stamp(r);
    j.new_kdata_size = static_cast<int64_t>(r.get(8));
    j.new_ktext_size = static_cast<int64_t>(r.get(8));
    const uint64_t users = r.get(4);
    // A user takes 4 bytes, 2 in each list, so a damaged count is refused before it sizes the
    // vectors. With 3 users, 16 bytes remain here, trailer included; a count of 4 would pass, but
    // then eat the trailer and fail the last check.
    if (!r.ok || users > (in.size() - r.at) / 4)
        return false;
    j.old_pointers.resize(users);
    j.new_pointers.resize(users);
    for (uint16_t& p : j.old_pointers)
        p = static_cast<uint16_t>(r.get(2));
    for (uint16_t& p : j.new_pointers)
        p = static_cast<uint16_t>(r.get(2));
    return r.ok && j.area == area && in.size() - r.at == sizeof trailer &&
           in.compare(r.at, sizeof trailer, trailer, sizeof trailer) == 0;
}
