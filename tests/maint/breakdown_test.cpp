// The echo breakdown: the four tallies, their order, the report layout, and the dialog
// with its worker appending to the report file or printing it.
#include "core/area_record.h"
#include "core/globals.h"
#include "maint/breakdown.h"
#include "maint/worker.h"
#include "support/board.h"
#include "support/headless_screen.h"
#include "support/wait_until.h"
#include "support/temp_dir.h"
#include "ui/key_codes.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cstdlib>

namespace {

// Builds a message body whose lines end in a carriage return alone, as the tally code expects. Two
// results joined together give a message with two origin lines.
std::string origin(const std::string& line)
{
    return "Some text.\r--- Tosser 1.0\r * Origin: " + line + "\r";
}

// Six messages in area 2, each one a special case for the tallies, and parameters that cover them
// all.
struct Breakdown : ::testing::Test {
    void SetUp() override
    {
        board_reset(dir);
        std::vector<BoardMessage> m(6);
        m[0] = {"Ann Reader", "All", "Meeting", 0, 0, origin("Ann's BBS (2:250/1)")};
        // The same author as the first message, in lower case with blanks around the name. The
        // origin has two pairs of parentheses and a place name before the address.
        m[1] = {" ann reader ", "Bob", "Re: Meeting", 0, 0, origin("Lake (side) board (Basel  2:250/2) ")};
        m[2] = {"Bob", "All", "  RE:  Meeting  ", 0, 0, "No origin line here.\r"};
        // An origin line without parentheses holds no address, so this message adds nothing to the
        // origins.
        m[3] = {"Carl", "Ann Reader", "Hello", 0, 0, origin("No parentheses at all")};
        m[4] = {"Zed", "Zed", "Zed", 0, attr2_deleted, origin("Gone (9:9/9)")};
        // Two reply prefixes in the subject and two origin lines in the body: just the first
        // prefix goes and just the last origin counts.
        m[5] = {"Bob", "all", "re: re: Meeting", 0, 0, origin("First (1:1/1)") + origin("Second ( Place 2:250/3 )")};
        board_write_area(dir, 2, m);
        // Both ends of the range are included, and message numbers start at 1, so number 6 is
        // m[5].
        params.first = 1;
        params.last = 6;
        params.area = 2;
        params.echo = true;
        params.area_name = "TESTECHO";
    }

    TempDir dir;
    BreakdownParams params;
};

// Flattens a tally in its stored order, so that one string comparison checks keys, counts and
// sorting.
std::string keys(const Tally& t)
{
    std::string out;
    for (const TallyEntry& e : t.entries)
        out += e.key + "=" + std::to_string(e.count) + ";";
    return out;
}

TEST_F(Breakdown, TalliesByCountThenByKey)
{
    const BreakdownCounts c = breakdown_count(params);
    EXPECT_EQ(c.scanned, 5u) << "the deleted message is passed over";
    // Names that differ only in case count together, under the form met first.
    EXPECT_EQ(keys(c.authors), "Ann Reader=2;Bob=2;Carl=1;");
    // All is met three times, in messages 1, 3 and 6, the last one as "all". The two with a count
    // of 1 follow by name.
    EXPECT_EQ(keys(c.recipients), "All=3;Ann Reader=1;Bob=1;");
    // One leading reply prefix goes; a second one stays.
    EXPECT_EQ(keys(c.subjects), "Meeting=3;Hello=1;re: Meeting=1;");
    // The last origin line, the last parentheses, a place name before the address dropped.
    EXPECT_EQ(keys(c.origins), "2:250/1=1;2:250/2=1;2:250/3=1;");
}

TEST_F(Breakdown, OriginsOnlyInEchoAreas)
{
    // The messages still have their origin lines; the flag alone turns the tally off.
    params.echo = false;
    const BreakdownCounts c = breakdown_count(params);
    EXPECT_TRUE(c.origins.entries.empty());
    const std::string report = breakdown_report(params, c, "24 Dec 26  10:00:00");
    // The table is left out together with its heading, not printed empty.
    EXPECT_EQ(report.find("Origin "), std::string::npos);
}

TEST_F(Breakdown, ReportLayout)
{
    // The range 4 to 6 holds Carl's message, the deleted one and Bob's last one, which gives the 2
    // scanned.
    params.first = 4;
    params.last = 6;
    const std::string report = breakdown_report(params, breakdown_count(params), "24 Dec 26  10:00:00");
    const std::string rule45(45, '='), rule65(65, '='), rule35(35, '=');
    // Percentages are taken of the messages scanned, not of the table's own total: the single
    // origin is 1 of 2, hence 50%. Totals gives the number of different keys and then the sum of
    // the counts. Equal counts sort without regard to case, so "all" stands before "Ann Reader";
    // plain byte order would put the capital first.
    EXPECT_EQ(report,
              "\r\n\r\n Date:  24 Dec 26  10:00:00\r\n"
              "\r\n Summary of echo area #2  \"TESTECHO\":\r\n Scanned 2 msgs\r\n\r\n"
              "Author                                 #posts\r\n" + rule45 + "\r\n"
              "Bob                                         1  (50%)\r\n"
              "Carl                                        1  (50%)\r\n" + rule45 + "\r\n"
              "Totals:      2                              2\r\n\r\n"
              "Recipient                               #msgs\r\n" + rule45 + "\r\n"
              "all                                         1  (50%)\r\n"
              "Ann Reader                                  1  (50%)\r\n" + rule45 + "\r\n"
              "Totals:      2                              2\r\n\r\n"
              "Subject                                                    #times\r\n" + rule65 + "\r\n"
              "Hello                                                           1  (50%)\r\n"
              "re: Meeting                                                     1  (50%)\r\n" + rule65 + "\r\n"
              "Totals:      2                                                  2\r\n\r\n"
              "Origin                       #posts\r\n" + rule35 + "\r\n"
              "2:250/3                           1  (50%)\r\n" + rule35 + "\r\n"
              "Totals:      1                    1\r\n\r\n");
}

TEST_F(Breakdown, DeletedOnlyRangeGivesTheSummaryAlone)
{
    // Message 5 is the deleted one. With nothing scanned there are no tables, and no percentage
    // has to be worked out from zero messages.
    params.first = params.last = 5;
    EXPECT_EQ(breakdown_report(params, breakdown_count(params), "x"),
              "\r\n\r\n Date:  x\r\n\r\n Summary of echo area #2  \"TESTECHO\":\r\n Scanned 0 msgs\r\n\r\n");
}

TEST(BreakdownPercent, BelowOnePercentIsNotPrinted)
{
    BreakdownCounts c;
    // 149 of 150 is 99.3 percent and is cut to 99. 1 of 150 is 0.67 percent, which would round to
    // 1 but is cut to 0, so no percentage is printed.
    c.scanned = 150;
    for (int i = 0; i < 149; ++i)
        c.authors.add("Many");
    c.authors.add("Once");
    // The tally is filled by hand here, so it has to be sorted by hand before the report.
    c.authors.sort();
    const std::string report = breakdown_report(BreakdownParams{}, c, "x");
    EXPECT_NE(report.find("Many                                      149  (99%)\r\n"), std::string::npos);
    EXPECT_NE(report.find("Once                                        1\r\n"), std::string::npos);
}

TEST(BreakdownDate, BothDateStyles)
{
    const char* tz = std::getenv("TZ");
    // A copy is needed, since the setenv below may invalidate the pointer from getenv.
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ; the expected texts hold for UTC.
    tzset();
    EXPECT_EQ(breakdown_date(749520000, false), "02 Oct 93  00:00:00");
    // 3661 seconds are one hour, one minute and one second. This style adds the weekday and leaves
    // the seconds out.
    EXPECT_EQ(breakdown_date(749520000 + 3661, true), "Sat 02 Oct 93 01:01");
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void wait_for_workers()
{
    // A worker writes the report on its own thread, so files and boxes must not be checked before
    // the count is back at 0.
    ASSERT_TRUE(wait_until([] { return bg_thread_count == 0; }));
}

// The dialog takes its area and message from the program's globals, so this fixture sets them on
// top of the board of its base.
struct BreakdownScreen : Breakdown {
    void SetUp() override
    {
        // The board is reset in here, so the area has to be added afterwards.
        Breakdown::SetUp();
        board_add_area(2, "TESTECHO", area_echo);
        current_area_rec = &area_table.back();
        // The offered report name takes its extension from this number: area 2 gives BREAKDWN.002.
        current_area = 2;
        current_msg = 1;
    }
    // A box left waiting goes with the dry reads of the screen.
    void TearDown() override { worker_reports_show(); }
    HeadlessScreen screen;
};

TEST_F(BreakdownScreen, DialogAppendsUnlessTheFileIsReplaced)
{
    const std::string name = dir.file("REPORT.TXT");
    // The file must exist beforehand, or there would be no overwrite question to answer with N.
    dir.write("REPORT.TXT", "Old report\r\n");
    // Start 1 as offered, an end past the area (it stops at message 6), the file name,
    // and N: the new report is appended.
    std::string question;
    screen.keys({key_enter});
    screen.type("65535");
    screen.keys({key_enter});
    screen.keys({key_ctrl_y});  // empties the offered BREAKDWN.002
    screen.type(name);
    screen.keys({key_enter});
    screen.then([&] {
        question = screen.text(28, 12, 60);
        screen.keys({'N'});
    });
    BreakdownDialog();
    EXPECT_NE(question.find("exists...overwrite? (Y/n)"), std::string::npos) << question;
    wait_for_workers();
    const std::string appended = dir.read("REPORT.TXT");
    // Searching backwards from position 0 can match at the very start alone, so the old text must
    // still come first.
    EXPECT_EQ(appended.rfind("Old report\r\n", 0), 0u);
    EXPECT_NE(appended.find(" Scanned 5 msgs"), std::string::npos);

    std::string box;
    // The worker's box is not drawn by the thread itself; it waits until worker_reports_show is
    // called below.
    screen.then([&] {
        box = screen.text(66, 22, 10);
        screen.keys({' '});
    });
    worker_reports_show();
    EXPECT_EQ(box, " Complete ");

    // Y starts the file over.
    screen.keys({key_enter, key_enter, key_enter, 'Y'});
    BreakdownDialog();
    // The dialog returns while the worker may still be writing, hence the wait before the file is
    // read.
    wait_for_workers();
    EXPECT_EQ(dir.read(std::string("BREAKDWN.002")).find("Old report"), std::string::npos);
}

TEST_F(BreakdownScreen, PrnGoesToThePrinter)
{
    const std::string device = dir.file("printer.out");
    dir.write("printer.out", "");
    setenv("PENMPRN", device.c_str(), 1);
    const BreakdownCounts c = breakdown_count(params);
    const std::string report = breakdown_report(params, c, "x");
    // The name is recognized in lower case too, and the report goes to the place PENMPRN names,
    // unchanged.
    EXPECT_TRUE(breakdown_write("prn", report));
    EXPECT_EQ(dir.read("printer.out"), report);
    unsetenv("PENMPRN");
}

}  // namespace
