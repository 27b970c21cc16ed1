/*
 * Checks that write_fmt returns the count it wrote to the File and cuts longer text to 511
 * characters instead of failing or splitting it.
 */
#include "ui/write_fmt.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

TEST(WriteFmt, WritesUpTo511CharactersInOnePiece)
{
    TempDir dir;
    File f;
    ASSERT_EQ(f.open(dir.file("out"), FileAccess::write, FileShare::deny_none, file_create), 0);
    const std::string full(511, 'a');
    EXPECT_EQ(write_fmt(f, "%s", full.c_str()), 511);
    EXPECT_EQ(write_fmt(f, "%s%d", full.c_str(), 7), 511) << "cut to what the buffer holds";
    EXPECT_EQ(write_fmt(f, "-%u-", 42u), 4);
    f.close();
    EXPECT_EQ(dir.read("out"), full + full + "-42-");
}
