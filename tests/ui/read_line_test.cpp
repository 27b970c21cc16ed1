// The line reader: CR, LF and CR LF end a line, long lines come in pieces, and the file is
// left just behind what was consumed.
#include "platform/file.h"
#include "support/temp_dir.h"
#include "ui/read_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::string bytes;
    int size;
    std::vector<std::string> lines;
};

TEST(ReadLine, LineEndsAndPieces)
{
    const Case cases[] = {
        {"a\r\nb\rc\nd", 80, {"a\n", "b\n", "c\n", "d"}},
        {"\n\r\n\r", 80, {"\n", "\n", "\n"}},
        {"abcdefg\nh\n", 5, {"abcd", "efg\n", "h\n"}},
        {"abc\r\nd", 5, {"abc\n", "d"}},   // the CR is the last byte read, its LF is after it
        {"abc\rd", 5, {"abc\n", "d"}},
        {"abcd\r\n", 5, {"abcd", "\n"}},
        {"", 80, {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        File file;
        ASSERT_EQ(file.open(dir.write("t.txt", c.bytes), FileAccess::read, FileShare::deny_none), 0);
        std::vector<std::string> got;
        std::vector<char> buffer(static_cast<size_t>(c.size), 'x');
        while (char* line = read_line(c.size, file, buffer.data())) {
            ASSERT_EQ(line, buffer.data());
            got.emplace_back(line);
            ASSERT_LE(got.size(), 10u);
        }
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(got, c.lines) << c.bytes;
        EXPECT_EQ(file.tell(), static_cast<int64_t>(c.bytes.size()));
    }
}

TEST(ReadLine, LeavesTheFileBehindTheLine)
{
    TempDir dir;
    File file;
    ASSERT_EQ(file.open(dir.write("t.txt", "one\r\ntwo\n"), FileAccess::read, FileShare::deny_none), 0);
    char buffer[80];
    ASSERT_NE(read_line(80, file, buffer), nullptr);
    EXPECT_EQ(file.tell(), 5);
    char rest[8] = {};
    EXPECT_EQ(file.read(rest, 4), 4);
    EXPECT_STREQ(rest, "two\n");
}

} // namespace
