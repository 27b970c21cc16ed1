/*
 * Checks the encoder b7e, mostly by running it in a temporary directory and reading back the text
 * it wrote. Output is a three-line table, a begin line, data lines made of a count, groups of four
 * characters and a sequence letter, and "end"; with a line limit it becomes a chain of part files
 * joined by include lines. Where a failing stream or an exact name is needed, the tests call the
 * functions behind the command directly.
 */
#include "uucode/usage_box.h"
#include "uucode_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// The 64 characters stand in order of value, blank for 0 to '_' for 63, in two rows of 32. With
// the begin line they take four lines, so data starts at index 4 of the split text.
const std::string head =
    "table\n !\"#$%&'()*+,-./0123456789:;<=>?\n@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\n";

using B7e = InTempDir;

TEST_F(B7e, WritesTableHeaderDataLinesWithSequenceLettersAndTrailer)
{
    dir.write("cat.txt", "Cat");
    RunResult r = run_b7e({"cat.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // '#' is 32 + 3 bytes. "Cat" is cut into the values 16, 54, 5 and 52, written as "0V%T". The
    // closing line of count 0 has a letter of its own, here 'y'.
    EXPECT_EQ(dir.read("cat.b7e"), head + "begin 644 cat.txt\n#0V%Tz\n y\nend\n");

    dir.write("empty", "");
    ASSERT_EQ(run_b7e({"empty"}).status, 0);
    EXPECT_EQ(dir.read("empty.b7e"), head + "begin 644 empty\n z\nend\n");
}

TEST_F(B7e, LineCountsAndSequenceLetters)
{
    struct Case {
        std::size_t size;
        std::vector<std::string> counts_and_letters;  // first and last character of each data line
    };
    const Case cases[] = {
        {1, {"!z", " y"}},
        {44, {"Lz", " y"}},
        {45, {"Mz", " y"}},
        {46, {"Mz", "!y", " x"}},
    };
    for (const Case& c : cases) {
        dir.write("in", sample_bytes(c.size));
        ASSERT_EQ(run_b7e({"in"}).status, 0);
        std::vector<std::string> lines = split_lines(dir.read("in.b7e"));
        ASSERT_EQ(lines.size(), 4 + c.counts_and_letters.size() + 1) << c.size;
        for (std::size_t i = 0; i < c.counts_and_letters.size(); ++i) {
            const std::string& line = lines[4 + i];
            std::size_t bytes = static_cast<unsigned char>(line[0]) - 32;
            // Count, four characters for each started group of three bytes, and the letter. 44
            // bytes still need 15 groups, so that line has 62 characters like a full one; 1 byte
            // gives 6.
            EXPECT_EQ(line.size(), 1 + 4 * ((bytes + 2) / 3) + 1) << c.size;
            EXPECT_EQ(std::string() + line.front() + line.back(), c.counts_and_letters[i]) << c.size;
        }
        EXPECT_EQ(lines.back(), "end");
    }
}

TEST_F(B7e, SequenceLetterWrapsFromAToZOnTheTwentySeventhLine)
{
    dir.write("in", sample_bytes(45 * 30));
    ASSERT_EQ(run_b7e({"in"}).status, 0);
    std::vector<std::string> lines = split_lines(dir.read("in.b7e"));
    EXPECT_EQ(lines[4 + 25].back(), 'a');
    EXPECT_EQ(lines[4 + 26].back(), 'z');
    EXPECT_EQ(lines[4 + 27].back(), 'y');
    // The empty line is the 31st, four steps after the second 'z'.
    EXPECT_EQ(lines[4 + 30], " v");
}

TEST_F(B7e, OutputNameComesFromTheFileItself)
{
    struct Case {
        const char* input;
        const char* output;
    };
    // The directory goes first, then everything from the first dot, then what exceeds 10 bytes.
    // The limit is in bytes but does not split a UTF-8 character: nine digits and a two-byte
    // letter would make 11, so the letter is dropped whole.
    const Case cases[] = {
        {"prog.tar.gz", "prog.b7e"},
        {"averylongname.zip", "averylongn.b7e"},
        {"./sub/x.y.z", "x.b7e"},
        {"/abs/dir.d/file", "file.b7e"},
        {"noext", "noext.b7e"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4.bin", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4.b7e"},
        {"123456789\xC3\xA4.bin", "123456789.b7e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b7e_output_name(c.input), c.output) << c.input;

    // The output is written in the current directory; the begin line keeps the name as typed.
    std::filesystem::create_directory("sub");
    dir.write("sub/data.bin", "abc");
    ASSERT_EQ(run_b7e({"./sub/data.bin"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists("sub/data.b7e"));
    EXPECT_NE(dir.read("data.b7e").find("begin 644 ./sub/data.bin\n"), std::string::npos);
}

TEST_F(B7e, MinusAfterTheInputWritesToStandardOutput)
{
    dir.write("in.bin", "Cat");
    RunResult r = run_b7e({"in.bin", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, head + "begin 644 in.bin\n#0V%Tz\n y\nend\n");
    EXPECT_FALSE(std::filesystem::exists("in.b7e"));
}

TEST_F(B7e, WriteErrorsAreNoSuccess)
{
    dir.write("in.bin", sample_bytes(100000));
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    // b7e_run takes its streams as arguments, so standard output can be a device that refuses
    // every write.
    EXPECT_EQ(b7e_run({"in.bin", "-"}, full, err), 1);
    std::fclose(full);
    EXPECT_EQ(read_stream(err), "Cannot write <stdout>\n");
}

// An input that gives its first bytes and then a read error, as a failing disk does.
std::FILE* failing_input(std::size_t good_bytes)
{
    // The reader must convert to a plain function pointer and so cannot capture; its count is
    // static, which allows one such stream at a time.
    static std::size_t left;
    left = good_bytes;
    cookie_io_functions_t io{};
    io.read = [](void*, char* buf, std::size_t size) -> ssize_t {
        if (left == 0) {
            // -1 with errno set makes stdio report a read error. Returning 0 would look like a
            // normal end of file.
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, left);
        std::memset(buf, 'x', n);
        left -= n;
        return static_cast<ssize_t>(n);
    };
    return fopencookie(nullptr, "rb", io);
}

TEST_F(B7e, AReadErrorLeavesNoOutputBehind)
{
    // Whole file, and a split set with several parts written before the error.
    for (long limit : {0L, 100L}) {
        std::FILE* in = failing_input(100000);
        ASSERT_NE(in, nullptr);
        // b7e_encode is given its first output already open, so the test picks the name: .baa
        // begins a split set.
        std::string name = limit ? "data.baa" : "data.b7e";
        OutputFile out;
        ASSERT_TRUE(out.open(name));
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(b7e_encode(in, "data", name, limit, out, err), 1) << limit;
        std::fclose(in);
        EXPECT_EQ(read_stream(err), "Cannot read data\n");
        // With a limit of 100 a part holds 95 data lines, or 4275 bytes, so over twenty parts are
        // complete when the error comes. They must all go, not just the open one.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << limit << ": parts left behind";
    }
}

TEST(B7ePartSuffix, CountsLikeTwoLetterDigits)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // A 'z' at the end turns to 'a' and carries into the letter before it. The count ends at
    // "bzz", where the name must stay unchanged.
    const Case cases[] = {{"x.baa", "x.bab"}, {"x.bay", "x.baz"}, {"x.baz", "x.bba"}, {"x.bmz", "x.bna"},
                          {"x.bzy", "x.bzz"}};
    for (const Case& c : cases) {
        std::string name = c.before;
        EXPECT_TRUE(next_part_suffix(name));
        EXPECT_EQ(name, c.after);
    }
    std::string last = "x.bzz";
    EXPECT_FALSE(next_part_suffix(last));
    EXPECT_EQ(last, "x.bzz");
}

TEST_F(B7e, SplitFormChainsPartsWithIncludeLines)
{
    // 100 bytes: three data lines (45, 45, 10) and the empty one. With a limit of 8 the
    // counter, starting at 6, passes it after the third data line.
    dir.write("data.bin", sample_bytes(100));
    // With a limit the output goes to part files even though "-" is given.
    ASSERT_EQ(run_b7e({"-8", "data.bin", "-"}).status, 0);
    std::vector<std::string> first = split_lines(dir.read("data.baa"));
    std::vector<std::string> second = split_lines(dir.read("data.bab"));
    EXPECT_FALSE(std::filesystem::exists("data.bac"));
    EXPECT_FALSE(std::filesystem::exists("data.b7e"));
    // The part has exactly as many lines as the limit: four before the data, three of data and the
    // include line.
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[3], "begin 644 data.bin");
    EXPECT_EQ(std::string() + first[4].back() + first[5].back() + first[6].back(), "zyx");
    EXPECT_EQ(first[7], "include data.bab");
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(second[0] + "\n" + second[1] + "\n" + second[2] + "\n", head);
    EXPECT_EQ(second[3], "begin part b data.bab");
    // Sequence letters run on from part to part; 'w' follows the 'x' that ended the first.
    EXPECT_EQ(second[4], " w");
    EXPECT_EQ(second[5], "end");
}

TEST_F(B7e, LimitBelowSevenSwitchesAfterEveryLineAndLastPartHoldsOnlyEnd)
{
    // 50 bytes make lines of 45, 5 and 0 bytes. A switch follows the empty line too, which leaves
    // "end" for a fourth file.
    dir.write("d", sample_bytes(50));
    ASSERT_EQ(run_b7e({"-1", "d"}).status, 0);
    const char* names[] = {"d.baa", "d.bab", "d.bac", "d.bad"};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> lines = split_lines(dir.read(names[i]));
        ASSERT_EQ(lines.size(), 6u) << names[i];
        EXPECT_EQ(lines[5], std::string("include ") + names[i + 1]);
    }
    std::vector<std::string> last = split_lines(dir.read("d.bad"));
    ASSERT_EQ(last.size(), 5u);
    EXPECT_EQ(last[3], "begin part d d.bad");
    EXPECT_EQ(last[4], "end");
}

TEST_F(B7e, PartNamesStopBeforeTheyWouldComeRoundToTheFirstAgain)
{
    // With one data line per file, 675 lines fill .baa to .bzy and .bzz holds "end".
    dir.write("d", sample_bytes(674 * 45));
    ASSERT_EQ(run_b7e({"-1", "d"}).status, 0);
    EXPECT_EQ(split_lines(dir.read("d.bzz")).back(), "end");
    EXPECT_EQ(run_b7d({"d.baa"}).status, 0);

    dir.write("e", sample_bytes(675 * 45));
    RunResult r = run_b7e({"-1", "e"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Too many parts: try a larger n.\n");
    EXPECT_EQ(split_lines(dir.read("e.baa"))[3], "begin 644 e");
}

TEST_F(B7e, UsageAndFailureStatuses)
{
    RunResult usage = run_b7e({});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("Usage:   b7e [-n] inputfile [-]"), std::string::npos);
    EXPECT_NE(usage.err.find("Purpose: Translate a binary file to seven-bit ASCII."), std::string::npos);
    EXPECT_NE(usage.err.find("(try n=300).  Large files will be split."), std::string::npos);
    EXPECT_NE(usage.err.find("OS:      For Linux."), std::string::npos);

    dir.write("in", "x");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Status 2 is for a wrong command line, 1 for a file that fails. A leading "-" is read as a
    // limit without a number, and the only second name accepted is "-".
    const std::vector<Case> cases = {
        {{"-0", "in"}, 2, "Wrong file length arg.\n"},
        {{"-abc", "in"}, 2, "Wrong file length arg.\n"},
        {{"-", "in"}, 2, "Wrong file length arg.\n"},
        {{"nosuch"}, 1, "Cannot open nosuch\n"},
        {{"."}, 1, "Cannot open .\n"},
        {{"-300"}, 2, usage.err},
        {{"in", "out"}, 2, usage.err},
    };
    for (const Case& c : cases) {
        RunResult r = run_b7e(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }

    std::filesystem::create_directory("in.b7e");
    RunResult blocked = run_b7e({"in"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, "Cannot open in.b7e\n");
}

TEST_F(B7e, HelpAndVersionAnswerOnStandardOutputWithStatus0)
{
    const RunResult usage = run_b7e({});
    const RunResult help = run_b7e({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage.err);
    EXPECT_EQ(help.err, "");
    const RunResult version = run_b7e({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "b7e 1.20\n");
    // Only alone: with an input file the word is the line-limit option gone wrong.
    EXPECT_EQ(run_b7e({"--help", "in"}).err, "Wrong file length arg.\n");
}

TEST_F(B7e, NeverTruncatesItsOwnInput)
{
    dir.write("x.b7e", "precious");
    RunResult r = run_b7e({"x.b7e"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Cannot open x.b7e (it is the input file)\n");
    EXPECT_EQ(dir.read("x.b7e"), "precious");

    // The first part, y.baa, is harmless; the second would be the input. The comparison must
    // therefore be made for every part opened, not only at the start.
    dir.write("y.bab", sample_bytes(100));
    r = run_b7e({"-7", "y.bab"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Cannot open y.bab (it is the input file)\n");
    EXPECT_EQ(dir.read("y.bab"), sample_bytes(100));
}

TEST(B7eUsageBox, FramedByFullBlocksInTheLocaleCharset)
{
    struct Case {
        const char* locale;
        std::string block;
    };
    const Case cases[] = {{"C", "\xDB"}, {"C.UTF-8", "\xE2\x96\x88"}};
    // The locale changes between rounds, so the block must be chosen at each call. Sizes are in
    // bytes: the 62 blocks of a frame line take 62 or 186, and a text line is 60 plus two blocks,
    // 62 or 66.
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(full_block(), c.block) << c.locale;
        std::FILE* f = std::tmpfile();
        b7e_usage(f);
        std::vector<std::string> lines = split_lines(read_stream(f));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front().size(), 62 * c.block.size());
        EXPECT_EQ(lines.back(), lines.front());
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            const std::string& line = lines[i];
            ASSERT_EQ(line.size(), 60 + 2 * c.block.size()) << line;
            EXPECT_EQ(line.substr(0, c.block.size()), c.block);
            EXPECT_EQ(line.substr(line.size() - c.block.size()), c.block);
        }
    }
    ::unsetenv("LC_ALL");
}

}
