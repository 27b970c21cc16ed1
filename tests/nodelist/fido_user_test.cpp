/*
 * Checks how a person's address is found in FIDOUSER.LST: a name becomes a search key, the
 * FIDOUSER.IDX index leads to the key's line, and the address is read from the end of that line.
 * The full lookup then runs with and without a screen, to check its boxes and its result. The
 * tests that use files write them into a temporary directory of their own, so an index exists
 * there once a search has built it. The lookup gets that directory through the global
 * config.nodelist_dir, which has to be reset afterwards.
 */
#include "core/globals.h"
#include "nodelist/fido_user.h"
#include "nodelist/userindex/little_endian.h"
#include "nodelist/userindex/user_index.h"
#include "platform/clock.h"
#include "platform/file_info.h"
#include "support/headless_screen.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <utime.h>

namespace {

// The first word moves behind the rest and a comma, which keeps a surname of several words whole:
// "Jan van der Berg" gives "van der berg, jan". A single word gets no comma added, so "Smith,"
// keeps just its own.
TEST(FidoUserKey, SurnameFirstLowerCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"John Smith", "smith, john"},
        {"  \tJohn    Smith \t", "smith, john"},
        {"Jan van der Berg", "van der berg, jan"},
        {"SMITH", "smith"},
        {"Smith,", "smith,"},
        {"   ", ""},
        {"", ""},
    };
    for (auto [name, key] : cases)
        EXPECT_EQ(fido_user_key(name), key) << name;
    // The name is taken up to 80 characters.
    EXPECT_EQ(fido_user_key(std::string(85, 'x')), std::string(80, 'x'));
}

void set_mtime(const std::string& name, time_t t)
{
    const utimbuf times{t, t};
    ASSERT_EQ(utime(name.c_str(), &times), 0);
}

// Sorted by name without regard to case, so that the names with one initial form a single run.
// Lines that start with a blank are no entries, even inside the S run. The initials A, S and Z
// give three index entries.
const char* const sample_list =
    " Nodelist user list of the demo, comment\r\n"
    "Adams, Ann                    1:100/1\r\n"
    "Smith, Alice                  1:100/2\r\n"
    "smith, john                   2:250/101.3@fidonet\r\n"
    " continuation of John Smith's entry\r\n"
    "Smith, John Q                 2:250/102\r\n"
    "Smythe, Zed                   3:30/3\r\n"
    "Zorn, Eve                     4:40/4\r\n";

struct FidoUser : ::testing::Test {
    std::string dir_prefix() const { return dir.path() + "/"; }

    // Opens the files as the lookup does and searches the key.
    bool search(const std::string& key, std::string& line)
    {
        File list, index;
        // To the caller this looks the same as a name that is not in the list.
        if (!fido_user_files_open(dir_prefix(), list, index))
            return false;
        return fido_user_search(list, index, key, line);
    }

    TempDir dir;
};

TEST_F(FidoUser, FindsTheFirstLineOfTheRunThatStartsWithTheKey)
{
    dir.write("FIDOUSER.LST", sample_list);
    // "smith, john" also starts the later "Smith, John Q" line, but the first match wins. It comes
    // back in the list's own spelling, without its line end.
    const std::pair<std::string, std::string> found[] = {
        {"smith, john", "smith, john                   2:250/101.3@fidonet"},
        {"smith", "Smith, Alice                  1:100/2"},  // a surname alone: first of its run
        {"smythe, zed", "Smythe, Zed                   3:30/3"},
        {"zorn, eve", "Zorn, Eve                     4:40/4"},
        {"a", "Adams, Ann                    1:100/1"},
    };
    for (const auto& [key, want] : found) {
        std::string line;
        ASSERT_TRUE(search(key, line)) << key;
        EXPECT_EQ(line, want);
    }
    // Ways to miss: a name that would lie inside the S run, an initial without an index entry, a
    // key past the last Z line, and text that occurs in a line but not at its start.
    for (const char* key : {"smith, jane", "brown, bob", "zz", "1:100"}) {
        std::string line;
        EXPECT_FALSE(search(key, line)) << key;
    }
}

TEST_F(FidoUser, IndexBuiltOnceThenUsedAsItIsUntilTheListChanges)
{
    dir.write("FIDOUSER.LST", sample_list);
    set_mtime(dir.file("FIDOUSER.LST"), 1000000);
    std::string line;
    ASSERT_TRUE(search("zorn, eve", line));
    const std::string built = dir.read("FIDOUSER.IDX");
    // An 8-byte header, then 5 bytes for each initial: the letter and a 4-byte position in the
    // list.
    ASSERT_EQ(built.size(), 8u + 3 * 5);  // A, S, Z
    EXPECT_EQ(get_le32(reinterpret_cast<const unsigned char*>(built.data()) + 4), 1000000u);

    // A matching header is trusted: point Z at the Smith run and Zorn is no longer found.
    std::string damaged = built;
    // Z is the third entry, so its position starts at 8 + 10 + 1 = 19; the position of S starts at
    // 14.
    damaged.replace(8 + 10 + 1, 4, built.substr(8 + 5 + 1, 4));
    dir.write("FIDOUSER.IDX", damaged);
    EXPECT_FALSE(search("zorn, eve", line));
    EXPECT_EQ(dir.read("FIDOUSER.IDX"), damaged);

    // Touching the list rebuilds the index.
    set_mtime(dir.file("FIDOUSER.LST"), 2000000);
    ASSERT_TRUE(search("zorn, eve", line));
    EXPECT_EQ(dir.read("FIDOUSER.IDX").substr(8), built.substr(8));
}

TEST_F(FidoUser, UnusableFilesAndListsWithoutNames)
{
    std::string line;
    EXPECT_FALSE(search("smith", line));  // no list
    EXPECT_FALSE(file_info(dir.file("FIDOUSER.IDX")).exists);

    dir.write("FIDOUSER.LST", " only\r\n comments\r\n");
    EXPECT_FALSE(search("smith", line));
    EXPECT_EQ(dir.read("FIDOUSER.IDX").size(), 8u);

    // Another process holds the index for writing: unusable.
    dir.write("FIDOUSER.LST", sample_list);
    File holder;
    ASSERT_EQ(holder.open(dir.file("FIDOUSER.IDX"), FileAccess::read_write, FileShare::deny_write), 0);
    EXPECT_FALSE(search("smith", line));
    holder.close();
    EXPECT_TRUE(search("smith", line));

    // An unsorted list: only the first run of a letter is searched.
    dir.write("FIDOUSER.LST", "Smith, A 1:1/1\r\nJones, B 1:1/2\r\nSmith, C 1:1/3\r\n");
    EXPECT_TRUE(search("smith, a", line));
    EXPECT_FALSE(search("smith, c", line));

    // Lines of any length: the long one is read in pieces and never matched past them.
    dir.write("FIDOUSER.LST", "Long, " + std::string(5000, 'x') + " 1:1/1\r\nLonger, Y 1:1/2\r\n");
    EXPECT_FALSE(search("longer, y", line));
    EXPECT_TRUE(search("long, xxx", line));
    EXPECT_EQ(line.size(), user_list_line_max);
}

}  // namespace

namespace {

TEST(FidoUserAddress, PartsTheTokenHasAndOnlyThose)
{
    struct Case {
        std::string line;
        NodeAddress want;  // from a start of 9:9/9.9@old
    };
    const Case cases[] = {
        {"Smith, John   2:250/101.3@fidonet", {2, 250, 101, 3, "fidonet"}},
        {"Smith, John   2:250/101", {2, 250, 101, 9, "old"}},          // no point, no domain
        {"Smith, John   250/101", {9, 250, 101, 9, "old"}},            // no zone
        {"Smith, John   250/101.4", {9, 250, 101, 4, "old"}},
        {"Smith, John   1:2/3@fido.net.example", {1, 2, 3, 9, "fido.net.example"}},
        {"Smith, John   1:2/3.7@" + std::string(40, 'd'), {1, 2, 3, 7, std::string(36, 'd')}},
        {"Smith,\tJohn\t3:30/3", {3, 30, 3, 9, "old"}},
        {"Smith, John   nowhere", {9, 0, 9, 9, "old"}},                // a word: net 0, as atoi
        {"1:2/3", {1, 2, 3, 9, "old"}},                                // no blank: the whole line
    };
    for (const Case& c : cases) {
        NodeAddress got{9, 9, 9, 9, "old"};
        fido_user_address(c.line, got);
        EXPECT_EQ(got.zone, c.want.zone) << c.line;
        EXPECT_EQ(got.net, c.want.net) << c.line;
        EXPECT_EQ(got.node, c.want.node) << c.line;
        EXPECT_EQ(got.point, c.want.point) << c.line;
        EXPECT_EQ(got.domain, c.want.domain) << c.line;
    }
}

struct Lookup : HeadlessTest {
    void SetUp() override { config.nodelist_dir = dir.path() + "/"; }
    void TearDown() override { config.nodelist_dir.reset(); }
    TempDir dir;
};

TEST_F(Lookup, FoundNameFillsTheAddressAfterShowingTheLine)
{
    dir.write("FIDOUSER.LST", sample_list);
    NodeAddress found{7, 7, 7, 7, "keep"};
    const uint64_t start = clock_now_ms();
    EXPECT_EQ(FidoUserLookup("  John   Smith ", found), 0);
    EXPECT_EQ(found.zone, 2);
    EXPECT_EQ(found.net, 250);
    EXPECT_EQ(found.node, 101);
    EXPECT_EQ(found.point, 3);
    EXPECT_EQ(found.domain, "fidonet");
    EXPECT_GE(clock_now_ms() - start, 1000u) << "the found line stays a second";
    EXPECT_EQ(ui_state.status, nullptr);
    EXPECT_EQ(dir.read("FIDOUSER.IDX").size(), 8u + 3 * 5);

    // A surname alone finds the first of that surname.
    found = NodeAddress{7, 7, 7, 7, "keep"};
    // The line found is that of Alice, 1:100/2, which has no point or domain, so those two keep
    // the caller's values.
    EXPECT_EQ(FidoUserLookup("smith", found), 0);
    EXPECT_EQ(found.zone, 1);
    EXPECT_EQ(found.node, 2);
    EXPECT_EQ(found.point, 7);
    EXPECT_EQ(found.domain, "keep");
}

TEST_F(Lookup, FailuresLeaveTheAddressAlone)
{
    NodeAddress found{7, 7, 7, 7, "keep"};
    EXPECT_EQ(FidoUserLookup("John Smith", found), -1);  // no list
    dir.write("FIDOUSER.LST", sample_list);
    EXPECT_EQ(FidoUserLookup("Jane Smith", found), -1);
    // A blank name gives an empty key, which every line would start with; it has to fail instead
    // of finding the first entry.
    EXPECT_EQ(FidoUserLookup(" \t ", found), -1);
    config.nodelist_dir.reset();
    EXPECT_EQ(FidoUserLookup("John Smith", found), -1);
    EXPECT_EQ(found.zone, 7);
    EXPECT_EQ(found.domain, "keep");
    EXPECT_EQ(ui_state.status, nullptr);
}

TEST(LookupWithoutScreen, BoxesInTheirOrder)
{
    // The found line is shown for a second in each run; the virtual clock lets that pass without a
    // real wait.
    clock_set_virtual(true);
    TempDir dir;
    config.nodelist_dir = dir.path() + "/";
    dir.write("FIDOUSER.LST", sample_list);
    struct Run {
        const char* name;
        std::vector<std::string> boxes;
    };
    // The first run has no index and builds one, which adds the two boxes in front. The second run
    // finds it and starts at " Hold ".
    const Run runs[] = {
        {"Eve Zorn", {" Gotta wait ", " Reindexing FIDOUSER.LST ", " Hold ", " Searching FIDOUSER.LST ",
                      " Found ", "Zorn, Eve                     4:40/4\n"}},
        {"Eve Zorn", {" Hold ", " Searching FIDOUSER.LST ", " Found ", "Zorn, Eve                     4:40/4\n"}},
    };
    for (const Run& run : runs) {
        NodeAddress found;
        testing::internal::CaptureStderr();
        EXPECT_EQ(FidoUserLookup(run.name, found), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        size_t at = 0;
        for (const std::string& text : run.boxes) {
            // Each search starts where the last text was found, so the texts have to come in this
            // order; other output between them does no harm.
            at = err.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in " << err;
        }
        EXPECT_EQ(err.find("Reindexing") != std::string::npos, run.boxes.size() == 6) << err;
    }
    config.nodelist_dir.reset();
    clock_set_virtual(false);
}

}  // namespace
