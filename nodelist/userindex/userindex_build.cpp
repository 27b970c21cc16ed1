#include "nodelist/userindex/ascii_case.h"
#include "nodelist/userindex/list_reader.h"
#include "nodelist/userindex/little_endian.h"
#include "nodelist/userindex/user_index.h"

#include <vector>

namespace {

// Letter entries are gathered and written in blocks: an unsorted list can change its
// letter on nearly every line.
constexpr size_t flush_at = 64 * 1024;
// The list is read in blocks of this size: lists run to tens of megabytes.
constexpr size_t read_block = 256 * 1024;

bool flush(File& index, std::vector<unsigned char>& pending)
{
    if (pending.empty())
        return true;
    const bool ok = index.write(pending.data(), pending.size()) == static_cast<int64_t>(pending.size());
    pending.clear();
    return ok;
}

}  // namespace

UserIndexBuildResult userindex_build(File& list, File& index, const UserIndexHeader& status,
                                     const UserIndexProgress& progress)
{
    if (list.seek(0, SEEK_SET) != 0)
        return userindex_read_error;
    if (index.seek(user_index_header_size, SEEK_SET) != user_index_header_size)
        return userindex_write_error;

    ListReader reader(list, user_list_line_max, 0, read_block);
    std::vector<unsigned char> pending;
    pending.reserve(flush_at + user_index_entry_size);
    unsigned char letter = 0;  // no letter yet
    uint32_t lines = 0;
    std::string_view line;
    for (;;) {
        // The lines that add nothing to the index (the rest of the current letter's run,
        // blank and empty lines) are passed over in bulk, up to the next progress count.
        const size_t passed = reader.pass_over(letter, ascii_lower(letter),
                                               user_index_progress_lines - lines % user_index_progress_lines);
        lines += static_cast<uint32_t>(passed);
        if (passed != 0 && lines % user_index_progress_lines == 0 && progress)
            progress(lines);
        if (!reader.next(line))
            break;
        // Lines that begin with a space are comments or continuations; empty lines carry
        // no name. Neither starts a run.
        if (!line.empty() && line[0] != ' ') {
            const unsigned char first = ascii_upper(static_cast<unsigned char>(line[0]));
            if (first != letter) {
                unsigned char entry[user_index_entry_size];
                entry[0] = first;
                put_le32(entry + 1, static_cast<uint32_t>(reader.line_offset()));
                pending.insert(pending.end(), entry, entry + sizeof entry);
                letter = first;
                if (pending.size() >= flush_at && !flush(index, pending))
                    return userindex_write_error;
            }
        }
        if (++lines % user_index_progress_lines == 0 && progress)
            progress(lines);
    }
    if (reader.failed())
        return userindex_read_error;
    if (!flush(index, pending))
        return userindex_write_error;

    unsigned char head[user_index_header_size];
    put_le32(head, status.list_size);
    put_le32(head + 4, status.list_mtime);
    if (index.seek(0, SEEK_SET) != 0 || index.write(head, sizeof head) != sizeof head)
        return userindex_write_error;
    return userindex_built;
}
