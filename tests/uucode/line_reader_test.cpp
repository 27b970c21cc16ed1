/*
 * Writes byte strings to temporary files and checks the lines that LineReader hands back: LF, CR
 * LF and lone CR as line ends, pieces of at most 255 characters, and a pair split between two
 * reads. The first two tests go through all_lines, which also checks the count and the failure
 * flag at the end of the file. The last test drives one reader through several opens, because it
 * looks at the state between them.
 */
#include "support/temp_dir.h"
#include "uucode/line_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> all_lines(const std::string& bytes)
{
    TempDir dir;
    LineReader reader;
    EXPECT_TRUE(reader.open(dir.write("f", bytes)));
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    // The count goes by pieces handed out: the line of 300 characters below comes back as 255 + 45
    // and counts as two.
    EXPECT_EQ(reader.line_number(), static_cast<int>(lines.size()));
    EXPECT_FALSE(reader.failed());
    return lines;
}

TEST(LineReader, LineEndsAndLongLines)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(all_lines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(all_lines("\n\r\n"), (Lines{"", ""}));
    EXPECT_EQ(all_lines(""), Lines{});
    EXPECT_EQ(all_lines(std::string(255, 'x') + "\nend\n"), (Lines{std::string(255, 'x'), "end"}));
    EXPECT_EQ(all_lines(std::string(300, 'x') + "\n"), (Lines{std::string(255, 'x'), std::string(45, 'x')}));
}

TEST(LineReader, CrLfAcrossTheReadBlock)
{
    // The CR is the last byte of the first 64 KiB block, its LF the first of the next.
    std::string bytes;
    for (int i = 0; i < 655; ++i)
        bytes += std::string(99, 'x') + "\n";
    // 655 lines of 100 bytes fill 0 to 65499, the 35 y's end at 65534, and the CR lands on 65535.
    bytes += std::string(35, 'y') + "\r\nz\n";
    ASSERT_EQ(bytes[65535], '\r');
    std::vector<std::string> lines = all_lines(bytes);
    ASSERT_EQ(lines.size(), 657u);
    EXPECT_EQ(lines[655], std::string(35, 'y'));
    EXPECT_EQ(lines[656], "z");
}

TEST(LineReader, SwitchingFilesRestartsTheLineCount)
{
    TempDir dir;
    LineReader reader;
    ASSERT_TRUE(reader.open(dir.write("one", "1\n2\n")));
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(reader.line_number(), 2);
    EXPECT_FALSE(reader.open(dir.file("missing")));
    EXPECT_FALSE(reader.open(dir.path()));
    EXPECT_EQ(reader.name(), dir.file("one"));
    ASSERT_TRUE(reader.open(dir.write("two", "3\n")));
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "3");
    EXPECT_EQ(reader.line_number(), 1);
    EXPECT_FALSE(reader.next(line));
}

}
