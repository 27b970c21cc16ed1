/*
 * Checks three layers of the user list index against expected bytes worked out by hand or by a
 * plain, slow splitter. At the bottom is the line reader, run over many block sizes and both
 * search widths, then the builder and letter lookup that rest on its lines and offsets, and on top
 * the ULMAKE program with its exit codes and console text. Random texts come from fixed seeds, so
 * a failing round can be repeated. Files are written to temporary directories, and the console
 * sink and the reader's width flag are global state that is put back after use.
 */
#include "nodelist/userindex/ascii_case.h"
#include "nodelist/userindex/list_reader.h"
#include "nodelist/userindex/little_endian.h"
#include "nodelist/userindex/ulmake_main.h"
#include "nodelist/userindex/user_index.h"
#include "platform/console_write.h"
#include "platform/file_info.h"
#include "support/temp_dir.h"

#include <cctype>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <utime.h>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<uint64_t, std::string>>;

// Runs body with the line ends found 16 bytes at a time, and 32 at a time where the
// processor can.
void both_widths(const std::function<void()>& body)
{
    // The width flag is global, so its value is kept here and put back after the loop. A fatal
    // assertion inside body returns from the lambda only, so the flag is restored even when a
    // round fails.
    const bool wide = list_reader_avx2;
    for (const bool w : {false, true}) {
        if (w && !wide)
            continue;
        // The trace names the width in a failure message, as both passes run the same checks on
        // the same texts.
        SCOPED_TRACE(w ? "32 bytes at a time" : "16 bytes at a time");
        list_reader_avx2 = w;
        body();
    }
    list_reader_avx2 = wide;
}

// Collects each line with its offset in the file, starting from offset 0. The lines are copied
// into strings as they come, so the result does not depend on the reader or its buffer once the
// function returns.
Lines read_all(const std::string& name, size_t max_line, size_t block)
{
    File f;
    EXPECT_EQ(f.open(name, FileAccess::read, FileShare::deny_none), 0);
    ListReader reader(f, max_line, 0, block);
    Lines out;
    std::string_view line;
    while (reader.next(line))
        out.emplace_back(reader.line_offset(), std::string(line));
    // The loop ends as soon as next gives false, so this check keeps a read error from passing for
    // the end of the list.
    EXPECT_FALSE(reader.failed());
    return out;
}

// The expected offsets count line ends as bytes of the file. In "ab\rcd\nef\r\n\ngh" the CR LF
// fills bytes 8 and 9, so the LF at 10 is an empty line of its own and "gh" starts at 11. LF
// followed by CR is no pair and gives two empty lines.
TEST(ListReader, LineEndsPiecesAndOffsetsWhateverTheBlockSize)
{
    struct Case {
        std::string text;
        size_t max_line;
        Lines lines;
    };
    const Case cases[] = {
        {"", 80, {}},
        {"ab\r\ncd\r\n", 80, {{0, "ab"}, {4, "cd"}}},
        {"ab\rcd\nef\r\n\ngh", 80, {{0, "ab"}, {3, "cd"}, {6, "ef"}, {10, ""}, {11, "gh"}}},
        {"\r\n\r\n", 80, {{0, ""}, {2, ""}}},
        {"\n\r", 80, {{0, ""}, {1, ""}}},
        // Pieces: a line end right after a full piece belongs to it.
        {"abcdefghij\r\nxy", 4, {{0, "abcd"}, {4, "efgh"}, {8, "ij"}, {12, "xy"}}},
        {"abcd\r\nefgh\nijkl", 4, {{0, "abcd"}, {6, "efgh"}, {11, "ijkl"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string name = dir.write("LIST", c.text);
        // Blocks of 1 to 5 bytes put block borders inside lines and between CR and LF, so the
        // reader has to carry its state from one read to the next. 4096 holds each of these texts
        // whole.
        for (size_t block : {1, 2, 3, 5, 4096})
            EXPECT_EQ(read_all(name, c.max_line, block), c.lines) << c.text << " block " << block;
    }
}

// The lines of text as the reader must give them, one character at a time.
Lines reference_lines(const std::string& text, size_t max_line)
{
    Lines out;
    size_t i = 0;
    // The loop ends with the text, so a line end at the very end opens no further empty line, and
    // an empty text gives no lines at all.
    while (i < text.size()) {
        const size_t start = i;
        std::string line;
        // Stops at a line end or at max_line characters, whichever comes first. max_line must be
        // at least 1, or a letter would never be consumed and the outer loop would not end.
        while (i < text.size() && text[i] != '\r' && text[i] != '\n' && line.size() < max_line)
            line += text[i++];
        // Looked at after a full piece too, so a line end right behind it adds no empty line. With
        // a limit of 4, "abcd\r\nefgh" takes "abcd", skips bytes 4 and 5, and starts the next line
        // at 6.
        if (i < text.size() && text[i] == '\r') {
            ++i;
            if (i < text.size() && text[i] == '\n')
                ++i;
        } else if (i < text.size() && text[i] == '\n') {
            ++i;
        }
        out.emplace_back(start, line);
    }
    return out;
}

TEST(ListReader, AgreesWithAPlainSplitOnRandomTexts)
{
    both_widths([&] {
        TempDir dir;
        // Seeded inside the lambda, so both widths get the same texts. The generator wraps at 32
        // bits and hands out its upper 16, giving values from 0 to 65535.
        uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 16;
        };
        for (int round = 0; round < 40; ++round) {
            std::string text;
            const size_t length = next() % 400;
            for (size_t i = 0; i < length; ++i) {
                const unsigned r = next() % 10;
                // Two of the ten values are line ends and the rest are the letters 'c' to 'j'.
                // Ends this dense give many empty lines, CR LF pairs and LF CR sequences in at
                // most 399 characters.
                text += r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>('a' + r);
            }
            const std::string name = dir.write("LIST", text);
            // The limits and block sizes are crossed, so a piece can end before, at or after a
            // block border. A limit of 1 makes each character a piece of its own.
            for (size_t max_line : {1, 3, 17, 80})
                for (size_t block : {1, 2, 7, 16, 33, 64, 4096})
                    ASSERT_EQ(read_all(name, max_line, block), reference_lines(text, max_line))
                        << "round " << round << " max " << max_line << " block " << block;
        }
    });
}

TEST(ListReader, AgreesWithAPlainSplitOnLongTextsOfLongLines)
{
    both_widths([&] {
        // Line ends far apart and texts of several kilobytes: lines that cross the 64-byte
        // groups and the 4096-byte stretches the reader looks at in one go, CR LF pairs split
        // across them, and lines longer than the limit.
        TempDir dir;
        uint32_t seed = 11;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 16;
        };
        for (int round = 0; round < 12; ++round) {
            std::string text;
            const size_t length = 3000 + next() % 9000;
            // Three of the spread values are line ends, so ends come about every 3, 23 or 133
            // characters depending on the round. The widest spread gives lines beyond most of the
            // limits tried below.
            const unsigned spread = round % 3 == 0 ? 8 : round % 3 == 1 ? 70 : 400;
            while (text.size() < length) {
                const unsigned r = next() % spread;
                // A lone CR drawn just before a lone LF also forms a pair in the text. The
                // reference splitter reads the finished text and not the draws, so it counts that
                // as one line end as well.
                text += r == 0 ? "\r\n" : r == 1 ? "\r" : r == 2 ? "\n" : std::string(1, static_cast<char>('a' + r % 26));
            }
            const std::string name = dir.write("LIST", text);
            // 63 and 64 put the limit just before and right on the edge of a 64-byte group. A
            // block of 65536 takes these texts in one read, while 100 and 5000 are no multiples of
            // 64.
            for (size_t max_line : {3, 63, 64, 289})
                for (size_t block : {100, 4096, 5000, 65536})
                    ASSERT_EQ(read_all(name, max_line, block), reference_lines(text, max_line))
                        << "round " << round << " max " << max_line << " block " << block;
        }
    });
}

TEST(ListReader, PassOverLetsByOnlyTheLinesOfTheRunAndNoMoreThanAsked)
{
    both_widths([&] {
        // Runs of a letter in both cases with blank and empty lines in them, the other line
        // ends, lines about the limit and lines of other letters; passes of every length
        // from none to several blocks. The lines passed over and the line taken after them
        // are those of a plain split, and every line passed over belongs to the run.
        TempDir dir;
        uint32_t seed = 3;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 16;
        };
        // The same limit as the one the index test below relies on, where a second piece starts at
        // offset 289.
        constexpr size_t max_line = 289;
        for (int round = 0; round < 8; ++round) {
            std::string text;
            char letter = 'C';
            while (text.size() < 60000u) {
                const unsigned r = next() % 200;
                // About one line in a hundred redraws the letter, so runs are mostly long. The
                // stray line for r == 2 leaves letter alone, which breaks a run by a single line
                // and then resumes it.
                if (r < 2)
                    letter = static_cast<char>('A' + next() % 26);
                std::string line;
                if (r == 2)
                    line = std::string(1, static_cast<char>('A' + next() % 26)) + "ther, O";
                else if (r == 3)
                    line = std::string(1, letter) + std::string(max_line - 3 + next() % 6, 'x');
                else if (r < 8)
                    line = r % 2 ? "" : " blank first";
                else
                    line = std::string(1, r % 3 ? letter : static_cast<char>(letter + 32)) + "ame, " +
                           std::string(next() % (round % 2 ? 8 : 90), 'n');
                // The first two rounds have CR LF ends only, and later ones mix in single CRs and
                // LFs, about one line in eight each.
                const unsigned end = round < 2 ? 2 : next() % 8;
                text += line + (end == 0 ? "\r" : end == 1 ? "\n" : "\r\n");
            }
            const Lines expected = reference_lines(text, max_line);
            const std::string name = dir.write("LIST", text);
            for (size_t block : {1000, 4096, 65536}) {
                SCOPED_TRACE(testing::Message() << "round " << round << " block " << block);
                File f;
                ASSERT_EQ(f.open(name, FileAccess::read, FileShare::deny_none), 0);
                ListReader reader(f, max_line, 0, block);
                // Zero matches no letter, so until a first named line has been taken only empty
                // lines and lines starting with a blank may be passed over.
                unsigned char run = 0;
                size_t at = 0;
                std::string_view line;
                for (;;) {
                    // A quarter of the passes ask for 0 to 2 lines, the rest for up to 1499. Small
                    // requests test that the count is kept to, large ones that a pass can run
                    // across blocks.
                    const size_t asked = next() % 4 == 0 ? next() % 3 : next() % 1500;
                    const size_t passed = reader.pass_over(run, static_cast<unsigned char>(std::tolower(run)), asked);
                    ASSERT_LE(passed, asked);
                    // Has to hold before the loop below, which indexes expected up to at + passed.
                    // Passing over fewer lines than asked is allowed, even none.
                    ASSERT_LE(at + passed, expected.size());
                    for (size_t i = at; i < at + passed; ++i) {
                        const std::string& l = expected[i].second;
                        ASSERT_TRUE(l.empty() || l[0] == ' ' || std::toupper(static_cast<unsigned char>(l[0])) == run)
                            << "line " << i << " passed over: " << l;
                    }
                    // at is the number of lines used up so far. If pass_over miscounted, the line
                    // taken next would not match expected[at] in offset or text.
                    at += passed;
                    if (!reader.next(line))
                        break;
                    ASSERT_LT(at, expected.size());
                    ASSERT_EQ(reader.line_offset(), expected[at].first);
                    ASSERT_EQ(std::string(line), expected[at].second);
                    // Empty lines and lines starting with a blank leave the run as it is, so the
                    // following pass may go on with the same letter.
                    if (!line.empty() && line[0] != ' ')
                        run = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(line[0])));
                    ++at;
                }
                // The lines passed over and those taken one by one must add up to the whole text.
                EXPECT_EQ(at, expected.size());
                EXPECT_FALSE(reader.failed());
            }
        }
    });
}

// An index entry is five bytes: the letter, then the offset with its low byte first. For 'B' at
// 110 that is 42 6E 00 00 00 in hex. The length is given to the string because the zero bytes
// would otherwise end it.
std::string entry(char letter, uint32_t offset)
{
    unsigned char raw[5];
    raw[0] = static_cast<unsigned char>(letter);
    put_le32(raw + 1, offset);
    return std::string(reinterpret_cast<char*>(raw), 5);
}

// The eight bytes in front of the entries: the size of the list, then its modification time, each
// in four bytes with the low one first.
std::string header(uint32_t size, uint32_t mtime)
{
    unsigned char raw[8];
    put_le32(raw, size);
    put_le32(raw + 4, mtime);
    return std::string(reinterpret_cast<char*>(raw), 8);
}

// Builds the index of text the way both programs do and returns its bytes.
std::string build(const TempDir& dir, const std::string& text, UserIndexHeader status = {1234, 0x5a5a5a5a})
{
    // status goes into the header as given. The default size of 1234 fits none of the short lists
    // built with it, and the tests still expect it in the result.
    const std::string list_name = dir.write("FIDOUSER.LST", text);
    File list, index;
    EXPECT_EQ(list.open(list_name, FileAccess::read, FileShare::deny_none), 0);
    // Truncating matters because one directory may serve several builds, and a longer index from
    // an earlier one would leave its last entries behind.
    EXPECT_EQ(index.open(dir.file("FIDOUSER.IDX"), FileAccess::read_write, FileShare::deny_write,
                         file_create | file_truncate), 0);
    EXPECT_EQ(userindex_build(list, index, status), userindex_built);
    index.close();
    return dir.read("FIDOUSER.IDX");
}

TEST(UserIndexBuild, OneEntryPerRunByteForByte)
{
    TempDir dir;
    const std::string list =
        " FidoNet user list, comment line\r\n"      // 0
        "Adams, Ann        1:100/1\r\n"            // 34
        "adler, bob        1:100/2\r\n"            // 61 same run: letters are upper-cased
        " a continuation line\r\n"                 // 88 does not count as a change
        "Baker, Carl       2:200/3\r\n"            // 110
        "\r\n"                                     // 137 empty: no name, no entry
        "brown, dan        2:200/4\r\n"            // 139
        "Zorn, Eve         3:300/5@zonenet\r\n";   // 166
    // The four bytes of each header value differ, so a swapped byte order or swapped fields would
    // show. Of the eight lines only those at 34, 110 and 166 start a new run.
    EXPECT_EQ(build(dir, list, {0x01020304, 0x0a0b0c0d}),
              header(0x01020304, 0x0a0b0c0d) + entry('A', 34) + entry('B', 110) + entry('Z', 166));
}

// Entries mark changes of letter and are not merged per letter. Each of the first two lines takes
// 15 bytes, so 'S' is entered at 0 and again at 30, after the 'J' at 15.
TEST(UserIndexBuild, UnsortedListRepeatsLettersAndCommentListIsHeaderOnly)
{
    TempDir dir;
    EXPECT_EQ(build(dir, "Smith, A 1:1/1\nJones, B 1:1/2\nsmith, C 1:1/3\n"),
              header(1234, 0x5a5a5a5a) + entry('S', 0) + entry('J', 15) + entry('S', 30));
    EXPECT_EQ(build(dir, " one\r\n two\r\n"), header(1234, 0x5a5a5a5a));
    EXPECT_EQ(build(dir, ""), header(1234, 0x5a5a5a5a));
}

TEST(UserIndexBuild, LongLinesComeInPiecesOfTheSharedLimit)
{
    TempDir dir;
    // A line of 300 characters: its second piece starts with 'Q' at offset 289.
    std::string longline = "Long, Line " + std::string(278, 'x') + "Qrest";
    // The 11 characters of the opening and 278 x's put 'Q' at 289, the first character of the
    // second piece. With two bytes of line end after the 294 characters, the next line starts at
    // 296.
    ASSERT_EQ(longline.size(), 294u);
    EXPECT_EQ(build(dir, longline + "\r\nMoore, M 1:1/1\r\n"),
              header(1234, 0x5a5a5a5a) + entry('L', 0) + entry('Q', 289) + entry('M', 296));
}

TEST(UserIndexBuild, AgreesWithAPlainSplitOnLongListsAndCountsEvery500thLine)
{
    both_widths([&] {
        // Runs of a letter in both cases, blank and empty lines, lines past the limit, unsorted
        // stretches and all three line ends, over many blocks: the index holds an entry for
        // every change of letter, as a plain walk over the lines finds them.
        TempDir dir;
        // Reset for each width, so both build an index from the same lists.
        uint32_t seed = 5;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 16;
        };
        for (int round = 0; round < 6; ++round) {
            std::string text;
            char letter = 'A';
            while (text.size() < 200000u + round * 50000u) {
                const unsigned r = next() % 100;
                // The letter only moves forward and stays at 'Z' once there, which gives a mostly
                // sorted list. The lines for r == 4 break that order with a random letter.
                if (r < 2 && letter < 'Z')
                    ++letter;
                std::string line;
                if (r == 2)
                    line = "";
                else if (r == 3)
                    line = " comment";
                else if (r == 4)
                    line = std::string(1, static_cast<char>('a' + next() % 26)) + "nsorted, U 1:1/1";
                else if (r == 5)
                    line = std::string(1, letter) + std::string(300 + next() % 400, 'x') + "Tail";
                else
                    line = std::string(1, r % 2 ? letter : static_cast<char>(letter + 32)) + "ame, Given " +
                           std::string(next() % 40, 'n') + " 2:250/" + std::to_string(r);
                const unsigned end = next() % 20;
                text += line + (end == 0 ? "\r" : end == 1 ? "\n" : "\r\n");
            }
            std::string expected = header(1234, 0x5a5a5a5a);
            // No first character equals zero here, so the first named line gets an entry whatever
            // its letter.
            unsigned char last = 0;
            const Lines lines = reference_lines(text, user_list_line_max);
            for (const auto& [offset, line] : lines) {
                // Skipped without touching last, so a comment or empty line between two names of
                // the same letter does not split their run.
                if (line.empty() || line[0] == ' ')
                    continue;
                const unsigned char first = ascii_upper(static_cast<unsigned char>(line[0]));
                if (first != last) {
                    expected += entry(static_cast<char>(first), static_cast<uint32_t>(offset));
                    last = first;
                }
            }
            const std::string list_name = dir.write("FIDOUSER.LST", text);
            File list, index;
            ASSERT_EQ(list.open(list_name, FileAccess::read, FileShare::deny_none), 0);
            ASSERT_EQ(index.open(dir.file("FIDOUSER.IDX"), FileAccess::read_write, FileShare::deny_write,
                                 file_create | file_truncate), 0);
            std::vector<uint32_t> counts;
            // The callback collects the line counts reported during the build. They are checked
            // below against the number of lines in the plain split, in which empty lines, comments
            // and pieces count too.
            ASSERT_EQ(userindex_build(list, index, {1234, 0x5a5a5a5a}, [&](uint32_t n) { counts.push_back(n); }),
                      userindex_built);
            index.close();
            // Compared as a plain truth value, so a mismatch prints the round and not two long
            // strings of raw bytes.
            EXPECT_TRUE(dir.read("FIDOUSER.IDX") == expected) << "round " << round;
            // The division drops the remainder: 1001 lines at a step of 500 give two reports, 500
            // and 1000.
            ASSERT_EQ(counts.size(), lines.size() / user_index_progress_lines) << "round " << round;
            for (size_t i = 0; i < counts.size(); ++i)
                ASSERT_EQ(counts[i], (i + 1) * user_index_progress_lines);
        }
    });
}

// With 'S' entered at 99 and at 500 the lookup must give 99, the start of the first run. A file
// that ends inside an entry, before its first entry or even before its header counts as not
// holding the letter.
TEST(UserIndexFindLetter, FirstMatchingEntryAndDamagedFiles)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        unsigned char letter;
        bool found;
        uint32_t offset;
    };
    const Case cases[] = {
        {header(1, 1) + entry('A', 8) + entry('S', 99) + entry('S', 500), 'S', true, 99},
        {header(1, 1) + entry('A', 8), 'B', false, 0},
        {header(1, 1) + entry('A', 8) + std::string("S\x01\x02", 3), 'S', false, 0},  // torn entry
        {header(1, 1), 'A', false, 0},
        {"", 'A', false, 0},
    };
    for (const Case& c : cases) {
        dir.write("FIDOUSER.IDX", c.bytes);
        File index;
        ASSERT_EQ(index.open(dir.file("FIDOUSER.IDX"), FileAccess::read, FileShare::deny_none), 0);
        uint32_t offset = 0;
        EXPECT_EQ(userindex_find_letter(index, c.letter, offset), c.found) << c.bytes.size();
        // The offset is only looked at after a hit, so the test demands nothing of its value when
        // the letter is missing.
        if (c.found) {
            EXPECT_EQ(offset, c.offset);
        }
    }
}

// Sets access and modification time to the same whole second. The assertion leaves only this
// helper, so after a failure the calling test still goes on.
void set_mtime(const std::string& name, time_t t)
{
    const utimbuf times{t, t};
    ASSERT_EQ(utime(name.c_str(), &times), 0);
}

std::string console_text;

// A plain function without state of its own, hence the global string it appends to. It goes by
// length and does not need a terminating zero.
void capture(const char* text, size_t length)
{
    console_text.append(text, length);
}

// Runs ULMAKE inside the process on a temporary directory, with its output captured. The sink is
// taken away again in TearDown, so later console output no longer ends up in console_text.
struct UlMake : ::testing::Test {
    void SetUp() override
    {
        console_text.clear();
        console_set_sink(capture);
    }
    void TearDown() override { console_set_sink(nullptr); }

    int run()
    {
        // Cleared for each run, so a test that runs the program several times can compare each
        // output whole.
        console_text.clear();
        return ulmake_main(dir.path() + "/");
    }

    TempDir dir;
};

// Expected at the start of the output in every run below, whether the run succeeds or fails.
const std::string usage =
    "\n\nUsage: ULMAKE\n\nIndexes FIDOUSER.LST (to FIDOUSER.IDX) for use with Korrin-OS/2 and "
    "Penmark for Linux.\nFIDOUSER.LST must be in the default directory.\n";

// A missing list gives exit code 1, and one that exists but cannot be opened gives 2. No index may
// be left behind in either case, so the list has to be opened before the index is created.
TEST_F(UlMake, MissingOrUnreadableList)
{
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console_text, usage + "\nCan't find FIDOUSER.LST\n");
    EXPECT_FALSE(file_info(dir.file("FIDOUSER.IDX")).exists);

    dir.write("FIDOUSER.LST", "Adams, A 1:1/1\r\n");
    File holder;
    // holder keeps the list open and denies reading and writing to others until it is closed, so
    // the run finds the file but fails to open it.
    ASSERT_EQ(holder.open(dir.file("FIDOUSER.LST"), FileAccess::read, FileShare::deny_read_write), 0);
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(console_text, usage + "\nCan't open FIDOUSER.LST\n");
    holder.close();

    // The file has to go first, as mkdir fails on a name already in use. A directory of that name
    // exists and yet is no readable list, so the answer is 2 and not 1.
    std::remove(dir.file("FIDOUSER.LST").c_str());
    ASSERT_EQ(mkdir(dir.file("FIDOUSER.LST").c_str(), 0755), 0);
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(console_text, usage + "\nCan't open FIDOUSER.LST\n");
    EXPECT_FALSE(file_info(dir.file("FIDOUSER.IDX")).exists);
}

TEST_F(UlMake, BuildsThenFindsItCurrentThenRebuildsWhenTouched)
{
    const std::string list = "Adams, A 1:1/1\r\nBaker, B 1:1/2\r\n";
    dir.write("FIDOUSER.LST", list);
    // A fixed time makes the header predictable, since the index stores the list's modification
    // time next to its size.
    set_mtime(dir.file("FIDOUSER.LST"), 1000000);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(console_text, usage + "\nIndexing FIDOUSER.LST...\n\nComplete.\n");
    // "Adams, A 1:1/1" and its CR LF take 16 bytes, so 'B' starts at 16.
    const std::string built = header(static_cast<uint32_t>(list.size()), 1000000) + entry('A', 0) + entry('B', 16);
    EXPECT_EQ(dir.read("FIDOUSER.IDX"), built);

    // A current header is trusted: damaged entries are left as they are.
    const std::string damaged = header(static_cast<uint32_t>(list.size()), 1000000) + "garbage";
    dir.write("FIDOUSER.IDX", damaged);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(console_text, usage + "\nNo need to reindex.\n");
    EXPECT_EQ(dir.read("FIDOUSER.IDX"), damaged);

    // Touching the list (same size, new time) rebuilds the whole index.
    set_mtime(dir.file("FIDOUSER.LST"), 2000000);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(console_text, usage + "\nIndexing FIDOUSER.LST...\n\nComplete.\n");
    EXPECT_EQ(dir.read("FIDOUSER.IDX"), header(static_cast<uint32_t>(list.size()), 2000000) + entry('A', 0) + entry('B', 16));

    // An index shorter than its header is stale.
    dir.write("FIDOUSER.IDX", "abc");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(console_text, usage + "\nIndexing FIDOUSER.LST...\n\nComplete.\n");
}

TEST_F(UlMake, CountsLinesEveryFiveHundred)
{
    std::string list;
    for (int i = 0; i < 1001; ++i)
        list += "Name, Some 1:1/" + std::to_string(i) + "\r\n";
    dir.write("FIDOUSER.LST", list);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(console_text, usage + "\nIndexing FIDOUSER.LST...\n\r500  \r1000 \nComplete.\n");
}

TEST_F(UlMake, IndexHeldByAnotherWriter)
{
    dir.write("FIDOUSER.LST", "Adams, A 1:1/1\r\n");
    // The file has to exist because holder opens it without file_create. Empty, it has no header
    // that could pass for current, so the run goes on to the point of creating the index.
    dir.write("FIDOUSER.IDX", "");
    File holder;
    ASSERT_EQ(holder.open(dir.file("FIDOUSER.IDX"), FileAccess::read_write, FileShare::deny_write), 0);
    EXPECT_EQ(run(), 3);
    // The "Indexing" message is missing from the expected text, so the index has to be opened for
    // writing before that message is shown.
    EXPECT_EQ(console_text, usage + "\nCan't create FIDOUSER.IDX\n");
}

}  // namespace
