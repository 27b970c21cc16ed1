/*
 * Opens the user list and an index that fits it. The list's size and time, cut to 32 bits, are
 * compared with those in the index header; a difference, or an index that cannot be opened or
 * read, leads to a rebuild from the list. On false the list may already be open.
 */
#include "nodelist/fido_user.h"

#include "nodelist/userindex/user_index.h"
#include "platform/file_info.h"
#include "ui/message_box.h"

bool fido_user_files_open(const std::string& dir, File& list, File& index)
{
    // No separator is added between directory and name here.
    const std::string list_name = dir + user_list_name;
    const std::string index_name = dir + user_index_name;
    const FileInfo info = file_info(list_name);
    if (!info.exists || info.is_dir)
        return false;
    if (list.open(list_name, FileAccess::read, FileShare::deny_none) != 0)
        return false;
    // The same pair goes to the builder, for the next call to compare.
    const UserIndexHeader status{static_cast<uint32_t>(info.size), static_cast<uint32_t>(info.mtime)};

    // Denying write keeps a second builder out; one that finds the index held gives up.
    if (index.open(index_name, FileAccess::read_write, FileShare::deny_write) == 0) {
        UserIndexHeader old;
        if (userindex_read_header(index, old) && old.list_size == status.list_size &&
            old.list_mtime == status.list_mtime)
            return true;
        index.close();
    }
    if (index.open(index_name, FileAccess::read_write, FileShare::deny_write, file_create | file_truncate) != 0)
        return false;
    status_box_titled(" Gotta wait ", " Reindexing FIDOUSER.LST ");
    const UserIndexBuildResult built = userindex_build(list, index, status);
    status_close();
    return built == userindex_built;
}
