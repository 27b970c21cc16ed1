// The temporary files of the message being written: every session started in one
// directory has files of its own, and a session that ends leaves its place free.
#include "core/temp_files.h"

#include "platform/directory.h"
#include "platform/file.h"
#include "platform/file_info.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(TempFiles, EachSessionInADirectoryHasFilesOfItsOwn)
{
    TempDir dir;
    const std::string home = directory_current();
    ASSERT_TRUE(directory_change(dir.path()));
    EXPECT_EQ(temp_text_name(), "MSGTMP") << "before any claim: the names in the directory";
    EXPECT_EQ(temp_files_claim(), 1);
    EXPECT_EQ(temp_text_name(), "MSGTMP");
    EXPECT_EQ(temp_info_name(), "MSGTMP.INF");
    EXPECT_EQ(temp_backup_name(), "MSGTMP.BAK");

    // Another session holds the first place (and, below, the second as well).
    temp_files_release();
    File other;
    ASSERT_EQ(other.open("PENMTMP.LCK", FileAccess::read_write, FileShare::deny_none, file_create), 0);
    ASSERT_EQ(other.lock(1, 1), 0);
    EXPECT_EQ(temp_files_claim(), 2);
    EXPECT_EQ(temp_text_name(), "PENMTMP.2/MSGTMP");
    EXPECT_EQ(temp_info_name(), "PENMTMP.2/MSGTMP.INF");
    EXPECT_TRUE(file_info("PENMTMP.2").is_dir);
    EXPECT_TRUE(is_temp_text_name("PENMTMP.2/MSGTMP"));
    EXPECT_FALSE(is_temp_text_name("MSGTMP")) << "the other session's file";

    temp_files_release();
    ASSERT_EQ(other.lock(2, 1), 0);
    dir.write("PENMTMP.3", "not a directory");
    EXPECT_EQ(temp_files_claim(), 4) << "a name taken by a file is passed over";
    EXPECT_EQ(dir.read("PENMTMP.3"), "not a directory");

    other.close();  // that session ended, however it ended
    EXPECT_EQ(temp_files_claim(), 1);
    EXPECT_EQ(temp_text_name(), "MSGTMP");
    temp_files_release();
    directory_change(home);
}

}  // namespace
